/*
 * Checks the lines the shop shows after a refused and an accepted purchase. Each call picks one of
 * five lines at random, so the tests compare sets of lines gathered over many calls, or reseed the
 * world's generator and compare sequences.
 */
#include "menu/PurhasedMessage.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "fixtures/shop/ShopScene.hpp"

using hillhold::PurhasedMessage;

namespace {

using Lines = std::set<std::string>;

// Compared character for character, odd spacing and spelling included, so changing a line in the
// component means changing it here.
const Lines kNotEnough = {
    "Not Enough money! you trying to rip me off?",
    "Not Enough money! Can't you read?",
    "Not Enough money!  what, where you hoping it'll glitch or something?",
    "Not Enough money! seriously why even bother?",
    "Not Enough money! go earn some more pea-brain!",
};
const Lines kBought = {
    "Item Purchased , NOICE!",
    "Item Purchased , Good choice!",
    "Item Purchased, Those Goblins better be ready!",
    "Item Purchased, U R OP ASF",
    "Item Purchased , Thank you! please come again!",
};

class PurhasedMessageTest : public shoptest::ShopScene {
  protected:
    // One frame before each test, so the scene's components have started before a message is asked
    // for.
    PurhasedMessageTest() { frames(1); }
    PurhasedMessage& messages() { return component<PurhasedMessage>("Menu/Messages"); }

    // The lines shown over many calls of one operation.
    Lines linesOf(void (PurhasedMessage::*call)()) {
        Lines seen;
        // With five equally likely lines, the chance that a given one is missing after 200 draws
        // is 0.8 to the power 200, about 4e-20.
        for (int i = 0; i < 200; ++i) {
            (messages().*call)();
            seen.insert(message());
        }
        return seen;
    }
};

TEST_F(PurhasedMessageTest, EveryLineOfEachSetComesUpAndNoOther) {
    EXPECT_EQ(message(), "");
    EXPECT_EQ(linesOf(&PurhasedMessage::NotEnoughMessage), kNotEnough);
    EXPECT_EQ(linesOf(&PurhasedMessage::ItemBought), kBought);
}

TEST_F(PurhasedMessageTest, ARefusalThenAPurchaseLeavesThePanelUpWithAPurchaseLine) {
    messages().NotEnoughMessage();
    EXPECT_EQ(kNotEnough.count(message()), 1u) << message();
    messages().ItemBought();
    EXPECT_EQ(kBought.count(message()), 1u) << message();
}

// The lines come from the world's seeded generator, so a seeded run repeats them.
TEST_F(PurhasedMessageTest, TheSameSeedShowsTheSameLines) {
    auto draw = [this] {
        // Reseeding at the start of each draw is what makes the two runs comparable; the first run
        // leaves the generator further along.
        world.random().setSeed(7);
        std::vector<std::string> shown;
        for (int i = 0; i < 12; ++i) {
            // Mixes the two sets, four purchases and eight refusals in twelve calls, so both must
            // draw from the seeded generator.
            if (i % 3 == 0) {
                messages().ItemBought();
            } else {
                messages().NotEnoughMessage();
            }
            shown.push_back(message());
        }
        return shown;
    };
    EXPECT_EQ(draw(), draw());
}

}  // namespace
