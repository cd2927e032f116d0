#pragma once

#include <cstddef>
#include <span>
#include <string>

#include "core/GameManager.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/ui/Text.hpp"

namespace hillhold {

// One line of a shop page's level table: what the row shows at that level and what the next
// purchase costs.
struct ShopRow {
    const char* caption;     // the buy button's caption; null where the row has no caption
    const char* priceLabel;  // "Max Level" (or the troop page's "Max level") on the top line
    int price;               // coins charged for the next level; 0 on the top line
    const char* stats;
};

// The line of `level` in a shop table (tables start at level 0), or null for a level the
// table does not list.
template <class Row>
const Row* rowAt(std::span<const Row> table, int level) {
    return level >= 0 && static_cast<std::size_t>(level) < table.size() ? &table[level] : nullptr;
}

// Writes the line of `level` onto a row's labels: caption, price label and stats; on the top
// line hides the buy button, otherwise stores the price in `amount`. A level with no line
// changes nothing. Returns the line.
const ShopRow* showRow(std::span<const ShopRow> table, int level,
                       const engine::Ref<engine::Text>& caption,
                       const engine::Ref<engine::Text>& price,
                       const engine::Ref<engine::Text>& stats,
                       const engine::Ref<engine::GameObject>& buyButton, int& amount);

// One row of a shop page: the profile level it sells, its table and the page's widgets.
template <class Page>
struct PageRow {
    using TextRef = engine::Ref<engine::Text>;
    using ObjectRef = engine::Ref<engine::GameObject>;

    int GameManager::*level;
    std::span<const ShopRow> table;
    ObjectRef Page::*button;
    TextRef Page::*price;
    TextRef Page::*stats;
    TextRef Page::*caption;  // null where the row has no caption
    int Page::*amount;

    // showRow for this row at the profile's level.
    const ShopRow* show(Page& page, const GameManager& gm) const {
        return showRow(table, gm.*level, caption ? page.*caption : TextRef(), page.*price,
                       page.*stats, page.*button, page.*amount);
    }
};

// Shows or hides a scene object that may be missing.
void setShown(const engine::Ref<engine::GameObject>& object, bool shown);

// Writes a label that may be missing.
void setLabel(const engine::Ref<engine::Text>& label, const std::string& text);

}  // namespace hillhold
