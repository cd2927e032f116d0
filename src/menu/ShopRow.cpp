/*
 * Fills one shop row's labels from the table line for its level and hands that line back, or null
 * with nothing touched when the table has none.
 */
#include "menu/ShopRow.hpp"

namespace hillhold {

const ShopRow* showRow(std::span<const ShopRow> table, int level,
                       const engine::Ref<engine::Text>& caption,
                       const engine::Ref<engine::Text>& price,
                       const engine::Ref<engine::Text>& stats,
                       const engine::Ref<engine::GameObject>& buyButton, int& amount) {
    const ShopRow* row = rowAt(table, level);
    if (!row) return nullptr;
    if (row->caption) setLabel(caption, row->caption);
    setLabel(price, row->priceLabel);
    if (row->price > 0) {
        amount = row->price;
    } else {
        // At price 0 the buy button goes and `amount` keeps its earlier value; showRow never shows
        // the button again.
        setShown(buyButton, false);
    }
    setLabel(stats, row->stats);
    return row;
}

void setShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->setActive(shown);
}

void setLabel(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (label) label->text = text;
}

}  // namespace hillhold
