#pragma once

#include <string>
#include <vector>

#include "platform/services/Purchases.hpp"

namespace engine {

// The store catalogue of a content folder: `products.json`,
//   {"products": [{"id": "coins_small", "title": "Pile of coins", "price": "$0.99"}, ...]}
// No file: an empty catalogue. A faulty file throws ContentError naming the entry.
std::vector<Product> readCatalogue(const std::string& contentDir);

}  // namespace engine
