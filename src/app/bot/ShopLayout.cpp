/*
 * Builds the two tables of scene paths that the shop bot reads and presses, one for the test
 * fixture and one for the game's menu. Both carry the same policy names as keys, because the bot
 * takes its list of rows from the fixture but looks a row up with at() in whichever layout it was
 * given, and at() throws on a missing key. Each table is built on first use and then shared by
 * reference.
 */
#include "app/bot/ShopLayout.hpp"

namespace bot {

namespace {

// Policy names of the spells and the name each carries in the game's magic page.
struct SpellName {
    const char* policy;
    const char* fixtureRow;
    const char* gameName;
};
// The order matters: makeGame() numbers the magic rows by position here, so "fire" is Row1 and
// "energy" is Row5. Moving an entry would point its Select buttons at another row.
constexpr SpellName kSpells[] = {{"fire", "FireWall", "FireWall"},
                                 {"time", "Time", "Time"},
                                 {"boost", "TroopBoost", "TroopBoost"},
                                 {"rock", "RockFall", "RockFall"},
                                 {"energy", "EnergyReplen", "EnergyReplen"}};

ShopLayout makeFixture() {
    // The open, panel, close, coins and messageClose paths stay empty, and the bot skips the
    // matching step for each of them.
    ShopLayout l;
    l.message = "Menu/Messages/Message/Line";
    const std::pair<const char*, const char*> rows[] = {
        {"castle.health", "Castle/Health"},    {"castle.nests", "Castle/Nests"},
        {"castle.storage", "Castle/Storage"},  {"castle.turret", "Castle/Turret"},
        {"tower.archer", "Tower/Archer"},      {"tower.crossbow", "Tower/Crossbow"},
        {"tower.longbow", "Tower/Longbow"},    {"tower.red", "Tower/Red"},
        {"troop.1", "Troop/Level1"},           {"troop.2", "Troop/Level2"},
        {"troop.3", "Troop/Level3"},           {"troop.4", "Troop/Level4"},
        {"magic.fire", "Magic/FireWall"},      {"magic.time", "Magic/Time"},
        {"magic.boost", "Magic/TroopBoost"},   {"magic.rock", "Magic/RockFall"},
        {"magic.energy", "Magic/EnergyReplen"}};
    for (const auto& [name, path] : rows) {
        const std::string at = std::string("Menu/") + path;
        // With page and tab empty the bot presses no tab first. "castle.health" gets
        // "Menu/Castle/Health/Price" and "Menu/Castle/Health/Buy".
        l.rows[name] = {"", "", at + "/Price", at + "/Buy"};
    }
    for (const SpellName& s : kSpells) {
        const std::string at = std::string("Menu/Magic/") + s.fixtureRow;
        ShopLayout::Spell spell;
        for (int i = 0; i < 2; ++i) {
            // Slots count from 1 in the paths but from 0 in the arrays, so select[0] ends in
            // "Slot1".
            spell.select[i] = at + "/Select/Slot" + std::to_string(i + 1);
            spell.inSlot[i] = at + "/InSlot" + std::to_string(i + 1);
        }
        l.spells[s.policy] = spell;
    }
    return l;
}

ShopLayout makeGame() {
    ShopLayout l;
    const std::string menu = "UI/UpgradeMenu";
    l.open = "UI/ShopButton";
    l.panel = menu;
    l.close = menu + "/CloseButton";
    l.coins = "UI/Coins/Money";
    l.message = menu + "/Message/Text";
    l.messageClose = menu + "/Message";
    struct Page {
        const char* page;
        const char* tab;
        std::vector<std::pair<const char*, std::pair<const char*, const char*>>> rows;
    };
    const Page pages[] = {
        {"CastlePage",
         "CastleTab",
         {{"castle.health", {"Row1/healthPriceText", "Row1/healthButton"}},
          {"castle.nests", {"Row2/SpotPriceText", "Row2/BuySpotButton"}},
          {"castle.storage", {"Row3/EnergyPriceText", "Row3/BuytratorageButton"}},
          {"castle.turret", {"Row4/TurretPriceText", "Row4/TurretButton"}}}},
        {"TowerPage",
         "TowerTab",
         {{"tower.archer", {"Row1/ArcherPrice", "Row1/ArcherUpgradeButton"}},
          {"tower.crossbow", {"Row2/CrossbowPrice", "Row2/CrossbowUpgradeButton"}},
          {"tower.longbow", {"Row3/LongbowPrice", "Row3/LongbowUpgradeButton"}},
          {"tower.red", {"Row4/RedPrice", "Row4/RedUpgradeButton"}}}},
        {"TroopPage",
         "TroopTab",
         {{"troop.1", {"Row1/Lvl1Price", "Row1/Lvl1TroopButton"}},
          {"troop.2", {"Row2/Lvl2Price", "Row2/Lvl2TroopButton"}},
          {"troop.3", {"Row3/Lvl3Price", "Row3/Lvl3TroopButton"}},
          {"troop.4", {"Row4/Lvl4Price", "Row4/Lvl4TroopButton"}}}},
        {"MagicPage",
         "MagicTab",
         {{"magic.fire", {"Row1/FireWallPrice", "Row1/FireWallUpgradeButton"}},
          {"magic.time", {"Row2/TimePrice", "Row2/TimeUpgradeButton"}},
          {"magic.boost", {"Row3/TroopBoostPrice", "Row3/TroopBoostUpgradeButton"}},
          {"magic.rock", {"Row4/RockFallPrice", "Row4/RockFallUpgradeButton"}},
          {"magic.energy", {"Row5/EnergyPrice", "Row5/EnergyReplenUpgradeButton"}}}}};
    // Price and button paths are written relative to their page: "castle.nests" gets the price
    // path "UI/UpgradeMenu/CastlePage/Row2/SpotPriceText" and the tab "UI/UpgradeMenu/CastleTab".
    for (const Page& p : pages) {
        const std::string page = menu + "/" + p.page, tab = menu + "/" + p.tab;
        for (const auto& [name, paths] : p.rows)
            l.rows[name] = {page, tab, page + "/" + paths.first, page + "/" + paths.second};
    }
    const std::string magic = menu + "/MagicPage";
    int row = 1;
    for (const SpellName& s : kSpells) {
        const std::string at = magic + "/Row" + std::to_string(row++) + "/";
        // Spells carry the magic page and its tab too, since the bot may still be on another page
        // when it starts to equip.
        ShopLayout::Spell spell{magic, menu + "/MagicTab", {}, {}};
        spell.select[0] = at + s.gameName + "SelectButton/Slot1";
        spell.select[1] = at + s.gameName + "SelectButton/Slot2";
        spell.inSlot[0] = at + s.gameName + "SelectImg";
        // The mark of slot 2 differs by a prefix, not a suffix: "Row1/S2FireWallSelectImg" beside
        // "Row1/FireWallSelectImg" for slot 1.
        spell.inSlot[1] = at + "S2" + s.gameName + "SelectImg";
        l.spells[s.policy] = spell;
    }
    return l;
}

}  // namespace

const ShopLayout& ShopLayout::fixture() {
    // A ShopBot keeps a reference to its layout, so the table has to outlive every bot; a local
    // static does.
    static const ShopLayout layout = makeFixture();
    return layout;
}

const ShopLayout& ShopLayout::game() {
    static const ShopLayout layout = makeGame();
    return layout;
}

}  // namespace bot
