/*
 * Turns a folder of SVGs into page images at two scales and a JSON file that says where each
 * sprite lies. buildGroup drives it: readPictures reads the meta file and rasterises the SVGs on a
 * few threads, pack lays them out in 1x pixels, and that one layout is multiplied up for each
 * scale's pages. Leftover pages are cleared and the sprites file written only after the new pages
 * are on disk. Pictures, sizes and placements share one index throughout.
 */
#include "ArtGroup.hpp"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <thread>

#include "ArtPacker.hpp"
#include "platform/backend/gl/RunImage.hpp"

// Static: the engine, linked beside the packer in its tests, has its own copy.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>

namespace artpack {

namespace fs = std::filesystem;

namespace {

constexpr const char* kMetaFile = "sprites.meta.json";
// The order matters: the first must be 1x, which the layout and the rectangles are measured in,
// and the last must be the largest, which the page limit is measured in.
constexpr std::array<int, 2> kScales{1, 2};
// Border pixels around each picture at 1x; each scale gets that many times its factor.
constexpr int kBorder = 1;

// How a sprite sits in the world; these values hold where the meta file says nothing.
struct Placing {
    std::array<double, 2> pivot{0.5, 0.5};
    double pixelsPerUnit = 100;
};

struct Picture {
    std::string name;
    fs::path svg;
    Placing placing;
    // One image for each entry of kScales, at the same index.
    std::array<Image, kScales.size()> scaled;
};

// Makes a string one shell word. A quote inside closes the word, adds an escaped quote and opens
// it again: it's becomes 'it'\''s'.
std::string quoted(const std::string& s) {
    std::string out = "'";
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// Runs a command, returning its exit status and what it printed.
int run(const std::string& command, std::string& output) {
    // Errors are folded into the same pipe, so that the tool's own message can go into the
    // ArtError.
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return -1;
    std::array<char, 512> buffer;
    while (size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe))
        output.append(buffer.data(), n);
    // This is a wait status and not a plain exit code, so callers only compare it with zero.
    return pclose(pipe);
}

std::string trimmed(std::string s) {
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r' || s.back() == ' ')) s.pop_back();
    return s;
}

Image rasterise(const GroupOptions& o, const fs::path& svg, int scale, const fs::path& tmp) {
    // The scale is part of the name, so the two renderings of a picture do not overwrite each
    // other, and the stem keeps pictures on different threads apart.
    const fs::path png = tmp / (svg.stem().string() + "@" + std::to_string(scale) + "x.png");
    std::string output;
    const int status = run(quoted(o.rsvg) + " -z " + std::to_string(scale) + " -f png -o " +
                               quoted(png.string()) + " " + quoted(svg.string()),
                           output);
    if (status != 0)
        throw ArtError(svg.string() + ": rsvg-convert failed" +
                       (output.empty() ? std::string() : ": " + trimmed(output)));
    int w = 0, h = 0, channels = 0;
    // The last argument asks for four channels whatever the PNG stores, so the pixels fill the
    // image's width * height * 4 bytes exactly.
    stbi_uc* pixels = stbi_load(png.string().c_str(), &w, &h, &channels, 4);
    if (!pixels) throw ArtError(svg.string() + ": rsvg-convert wrote no PNG that can be read");
    Image image(w, h);
    std::copy_n(pixels, image.rgba.size(), image.rgba.begin());
    stbi_image_free(pixels);
    return image;
}

// Both ends of the range are allowed: [0.5, 0] passes and [2, 0] is refused. The where text leads
// the message to the entry at fault.
std::array<double, 2> readPivot(const nlohmann::json& v, const std::string& where) {
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
        throw ArtError(where + ": expected [x, y] as fractions of the size, found " + v.dump());
    const std::array<double, 2> p{v[0].get<double>(), v[1].get<double>()};
    if (p[0] < 0 || p[0] > 1 || p[1] < 0 || p[1] > 1)
        throw ArtError(where + ": expected fractions from 0 to 1, found " + v.dump());
    return p;
}

// Lays the entry's keys over base, which is a copy, so a key left out keeps the inherited value.
// Unknown keys are refused, or a misspelt one would go unnoticed.
Placing readPlacing(const nlohmann::json& v, const std::string& where, Placing base) {
    if (!v.is_object()) throw ArtError(where + ": expected an object");
    for (const auto& [key, value] : v.items()) {
        if (key == "pivot") {
            base.pivot = readPivot(value, where + "/pivot");
        } else if (key == "pixelsPerUnit") {
            if (!value.is_number() || !(value.get<double>() > 0))
                throw ArtError(where + "/pixelsPerUnit: expected a number above 0");
            base.pixelsPerUnit = value.get<double>();
        } else {
            throw ArtError(where + ": unknown key \"" + key + "\" (pivot, pixelsPerUnit)");
        }
    }
    return base;
}

// The group's placings by sprite name; "" holds the defaults.
std::map<std::string, Placing> readMeta(const fs::path& dir) {
    // The "" entry is there even without a meta file, so readPictures can fall back on it without
    // a check.
    std::map<std::string, Placing> out{{"", Placing{}}};
    const fs::path file = dir / kMetaFile;
    if (!fs::exists(file)) return out;
    const std::string name = file.string();
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(std::ifstream(file));
    } catch (const nlohmann::json::exception& e) {
        throw ArtError(name + ": not JSON: " + e.what());
    }
    if (!doc.is_object()) throw ArtError(name + ": expected an object");
    for (const auto& [key, value] : doc.items())
        if (key != "defaults" && key != "sprites")
            throw ArtError(name + ": unknown key \"" + key + "\" (defaults, sprites)");
    // Read before the sprites, since each of them starts from a copy of the defaults.
    if (doc.contains("defaults")) out[""] = readPlacing(doc["defaults"], name + ": defaults", {});
    if (doc.contains("sprites")) {
        if (!doc["sprites"].is_object()) throw ArtError(name + ": sprites: expected an object");
        for (const auto& [sprite, value] : doc["sprites"].items()) {
            // An entry that matches no picture is a fault, so renaming an SVG without its entry
            // stops the build.
            if (!fs::exists(dir / (sprite + ".svg")))
                throw ArtError(name + ": sprites/" + sprite + ": no " + sprite + ".svg beside it");
            out[sprite] = readPlacing(value, name + ": sprites/" + sprite, out[""]);
        }
    }
    return out;
}

// Runs on a worker thread and writes only to its own picture and its own files in tmp, so it needs
// no lock.
void rasteriseAll(const GroupOptions& o, Picture& p, const fs::path& tmp) {
    for (size_t s = 0; s < kScales.size(); ++s) {
        p.scaled[s] = rasterise(o, p.svg, kScales[s], tmp);
        premultiply(p.scaled[s]);
    }
    // The 2x page uses the 1x positions doubled, so the picture must double exactly too. One that
    // came out 11 wide at 1x and 21 at 2x would not match its rectangle.
    const Image &one = p.scaled[0], &two = p.scaled[1];
    if (two.width != 2 * one.width || two.height != 2 * one.height)
        throw ArtError(p.svg.string() + ": width and height must be whole pixels (" +
                       std::to_string(one.width) + " x " + std::to_string(one.height) + " at 1x, " +
                       std::to_string(two.width) + " x " + std::to_string(two.height) + " at 2x)");
}

std::vector<Picture> readPictures(const GroupOptions& o, const fs::path& tmp) {
    const fs::path dir = o.sourceDir;
    const auto placings = readMeta(dir);
    std::vector<fs::path> svgs;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().extension() == ".svg") svgs.push_back(entry.path());
    // A directory is listed in no fixed order; sorting makes the layout, the output and the first
    // fault the same on every run.
    std::sort(svgs.begin(), svgs.end());
    // Sized before the threads start and not resized after, so the workers can hold references
    // into it.
    std::vector<Picture> out(svgs.size());
    for (size_t i = 0; i < svgs.size(); ++i) {
        Picture& p = out[i];
        p.name = svgs[i].stem().string();
        p.svg = svgs[i];
        const auto own = placings.find(p.name);
        p.placing = own != placings.end() ? own->second : placings.at("");
    }
    // rsvg-convert runs once per picture and scale: a few at a time. The first fault in file
    // order is the one reported, as a serial run would.
    std::vector<std::string> faults(out.size());
    std::atomic<size_t> next{0};
    auto work = [&] {
        // Taking an index and moving on is one atomic step, so no two workers get the same
        // picture. A worker stops at the first index past the end.
        for (size_t i; (i = next++) < out.size();) {
            try {
                rasteriseAll(o, out[i], tmp);
            } catch (const ArtError& e) {
                // An exception that left the thread would end the program, so its text is kept in
                // the picture's own slot and thrown again after the join.
                faults[i] = e.what();
            }
        }
    };
    // hardware_concurrency may return 0 when it cannot tell, hence the lower bound.
    const size_t workers = std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 8);
    std::vector<std::thread> pool;
    for (size_t w = 0; w < std::min(workers, out.size()); ++w) pool.emplace_back(work);
    for (std::thread& t : pool) t.join();
    for (const std::string& fault : faults)
        if (!fault.empty()) throw ArtError(fault);
    return out;
}

// Run images: they decode several times faster than PNG, at about the same size.
void writePage(const Image& image, const fs::path& file) {
    if (!engine::RunImage::save(file.string(), image.width, image.height, image.rgba.data()))
        throw ArtError(file.string() + ": cannot write the page");
}

// "<group>_<N>@<K>x.png": a page as builds wrote them before pages were run images.
bool isOldPage(const std::string& name, const std::string& group) {
    const std::string end = "x.png";
    // The length is checked first, so that the character after the group name can be read and the
    // substring below has a valid length.
    if (name.size() < group.size() + 1 + end.size() || name.compare(0, group.size(), group) != 0 ||
        name[group.size()] != '_' || !name.ends_with(end))
        return false;
    const std::string middle =
        name.substr(group.size() + 1, name.size() - group.size() - 1 - end.size());
    const size_t at = middle.find('@');
    auto digits = [](const std::string& s) {
        return !s.empty() &&
               std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    return at != std::string::npos && digits(middle.substr(0, at)) && digits(middle.substr(at + 1));
}

}  // namespace

GroupResult buildGroup(const GroupOptions& o) {
    const fs::path source = o.sourceDir;
    const std::string group = source.filename().string();
    if (!fs::is_directory(source)) throw ArtError(o.sourceDir + ": no such art folder");
    const fs::path out = o.outDir;
    // Named after the group, so groups that share an output folder do not share scratch files.
    const fs::path tmp = out / (group + ".tmp");
    fs::create_directories(tmp);
    const std::vector<Picture> pictures = readPictures(o, tmp);
    fs::remove_all(tmp);

    const int largest = kScales.back();
    std::vector<Size> sizes;
    for (const Picture& p : pictures) sizes.push_back({p.scaled[0].width, p.scaled[0].height});
    Packing packing;
    try {
        // The limit is for the largest scale and the layout is in 1x pixels: 4096 becomes 2048
        // here.
        packing = pack(sizes, o.maxPage / largest, kBorder);
    } catch (const PackError& e) {
        // The error's text is just the index of the picture, which is the same in sizes and
        // pictures.
        const Picture& p = pictures[static_cast<size_t>(std::stoul(e.what()))];
        throw ArtError(p.svg.string() + ": " + std::to_string(p.scaled.back().width) + " x " +
                       std::to_string(p.scaled.back().height) + " pixels at " +
                       std::to_string(largest) + "x do not fit a page of at most " +
                       std::to_string(o.maxPage) + " x " + std::to_string(o.maxPage));
    }

    GroupResult result;
    auto pageFile = [&](size_t page, int scale) {
        return group + "_" + std::to_string(page) + "@" + std::to_string(scale) + "x.rli";
    };
    for (size_t s = 0; s < kScales.size(); ++s) {
        const int k = kScales[s];
        for (size_t page = 0; page < packing.pages.size(); ++page) {
            // A new page is fully transparent, so gaps between pictures show nothing.
            Image image(packing.pages[page].w * k, packing.pages[page].h * k);
            if (image.width > o.maxPage || image.height > o.maxPage)
                throw ArtError(o.sourceDir + ": page " + std::to_string(page) + " is " +
                               std::to_string(image.width) + " x " + std::to_string(image.height) +
                               ", over the limit of " + std::to_string(o.maxPage));
            for (size_t i = 0; i < pictures.size(); ++i) {
                const Placement& at = packing.placements[i];
                // Position and border grow with the scale: a picture at (1, 1) with a border of 1
                // lies at (2, 2) with a border of 2 on the 2x page.
                if (static_cast<size_t>(at.page) == page)
                    blitExtruded(image, pictures[i].scaled[s], at.x * k, at.y * k, kBorder * k);
            }
            const fs::path file = out / pageFile(page, k);
            writePage(image, file);
            result.pages.push_back(file.string());
        }
    }

    // Pages a larger group left behind would only be downloaded for nothing, and so would the
    // PNG pages that builds wrote before pages were run images.
    for (size_t page = packing.pages.size();; ++page) {
        // Ends at the first number with no file at either scale. A group that shrank from three
        // pages to one loses pages 1 and 2 and stops at 3.
        bool any = false;
        // The removal stands before the ||, so it still runs for the second scale once the first
        // has found a file.
        for (const int k : kScales) any = fs::remove(out / pageFile(page, k)) || any;
        if (!any) break;
    }
    for (const auto& entry : fs::directory_iterator(out))
        if (isOldPage(entry.path().filename().string(), group)) fs::remove(entry.path());

    // The loader's sprites format, 1x rectangles, one sprite a line; the 2x page of
    // "X@1x.rli" is "X@2x.rli".
    const fs::path spritesFile = out / (group + ".sprites.json");
    std::ofstream file(spritesFile);
    file << "{\"premultiplied\": true, \"sprites\": {";
    for (size_t i = 0; i < pictures.size(); ++i) {
        const Picture& p = pictures[i];
        const Placement& at = packing.placements[i];
        // The ordered type keeps the keys as listed here, where the plain one would sort them.
        const nlohmann::ordered_json sprite = {
            {"image", pageFile(static_cast<size_t>(at.page), 1)},
            {"rect", {at.x, at.y, p.scaled[0].width, p.scaled[0].height}},
            {"pivot", {p.placing.pivot[0], p.placing.pivot[1]}},
            {"pixelsPerUnit", p.placing.pixelsPerUnit}};
        // The name goes through the JSON writer too, which escapes what needs it.
        file << (i ? ",\n  " : "\n  ") << nlohmann::json(p.name).dump() << ": " << sprite.dump();
    }
    file << "\n}}\n";
    // Writes are buffered, so a failure may show only on the flush; a file that did not open is
    // caught here as well.
    if (!file.flush()) throw ArtError(spritesFile.string() + ": cannot write the sprites file");
    result.spritesFile = spritesFile.string();
    result.sprites = static_cast<int>(pictures.size());
    return result;
}

}  // namespace artpack
