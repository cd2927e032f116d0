/*
 * Reads the product list from the content directory and checks it strictly. The first fault throws
 * a ContentError that carries the place in the document, so a caller gets either the whole list in
 * file order or none of it.
 */
#include "platform/services/Catalogue.hpp"

#include <filesystem>

#include "platform/content/ContentError.hpp"
#include "platform/content/JsonFile.hpp"

namespace engine {

namespace {

constexpr const char* kFile = "products.json";

// The place is built from where and key: a missing price in the third entry is reported at
// "products/2/price".
std::string text(const nlohmann::json& entry, const char* key, const std::string& where) {
    auto it = entry.find(key);
    if (it == entry.end() || !it->is_string() || it->get<std::string>().empty())
        throw ContentError(kFile, "", where + "/" + key, "needs a non-empty string");
    return it->get<std::string>();
}

}  // namespace

std::vector<Product> readCatalogue(const std::string& contentDir) {
    std::vector<Product> products;
    // Having no such file is not an error and gives an empty list.
    if (!std::filesystem::is_regular_file(std::filesystem::path(contentDir) / kFile))
        return products;
    const nlohmann::json doc = jsonfile::read(contentDir, kFile);
    // The order matters: contains() must hold before the const document is indexed, since that
    // needs an existing key.
    if (!doc.is_object() || doc.size() != 1 || !doc.contains("products") ||
        !doc["products"].is_array())
        throw ContentError(kFile, "", "", "needs exactly one key, \"products\", a list");
    for (size_t i = 0; i < doc["products"].size(); ++i) {
        const auto& entry = doc["products"][i];
        const std::string where = "products/" + std::to_string(i);
        if (!entry.is_object()) throw ContentError(kFile, "", where, "needs an object");
        for (const auto& [key, value] : entry.items())
            if (key != "id" && key != "title" && key != "price")
                throw ContentError(kFile, "", where + "/" + key, "is not a product field");
        Product p{text(entry, "id", where), text(entry, "title", where),
                  text(entry, "price", where)};
        // Ids must be unique; comparison is exact, so "a" and "A" are two products.
        for (const auto& known : products)
            if (known.id == p.id)
                throw ContentError(kFile, "", where + "/id", "\"" + p.id + "\" is listed twice");
        products.push_back(std::move(p));
    }
    return products;
}

}  // namespace engine
