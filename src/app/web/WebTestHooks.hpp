#pragma once

namespace engine {
class World;
}

namespace web {

// What the browser test page reads of a running game, through the exported
// hillhold_test_query(text) (a JSON answer, "null" when nothing matches):
//   scene                 the active scene's build number
//   time                  the game's clock, scaled seconds
//   point PATH            an object's screen point: a RectTransform's centre, else its
//                         position through the main camera; null when missing or inactive
//   text PATH             an active object's Text
//   world X Y             a world point on the screen
//   all TYPE...           the screen points of every active object with one of the
//                         components; null for a type that is not registered
// Points are reference pixels (1920 x 1080). Only a page that sets window.hillholdTest hooks
// the game up; a player's page never does, and the query answers "null".
void hookTestQueries(engine::World& world);

}  // namespace web
