/*
 * Checks that Application opens web addresses by key from a table it was given, and that quitting
 * and the frame rate are just values to be read back. A recording UrlOpener is installed before
 * the first openUrl, so the test sees what would be opened without starting a browser.
 */
#include "platform/services/Application.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "platform/scene/World.hpp"

using namespace engine;

namespace {

struct RecordingOpener : UrlOpener {
    explicit RecordingOpener(std::vector<std::string>& log) : opened(log) {}
    bool open(const std::string& url, std::string&) override {
        opened.push_back(url);
        return true;
    }
    // A reference to the test's list, because the opener itself is handed over to the Application
    // and the test still has to read what arrived.
    std::vector<std::string>& opened;
};

TEST(ApplicationTest, OpensOnlyTheBuildsNamedWebAddresses) {
    World w;
    auto& app = w.system<Application>();
    std::vector<std::string> opened;
    app.setUrlOpener(std::make_unique<RecordingOpener>(opened));
    // Only http and https with something after the slashes may open. The upper-case HTTP entry
    // shows that the case of the scheme does not matter.
    app.setAddresses({{"discord", "https://discord.example/hillhold"},
                      {"site", "HTTP://example.org"},
                      {"mail", "mailto:team@example.org"},
                      {"script", "javascript:alert(1)"},
                      {"file", "file:///etc/passwd"},
                      {"spaced", "https://example.org/a b"},
                      {"option", "-https://x"},
                      {"empty", "https://"}});
    struct Case {
        const char* key;
        bool opens;
    } cases[] = {{"discord", true}, {"site", true},   {"mail", false},
                 {"script", false}, {"file", false},  {"spaced", false},
                 {"option", false}, {"empty", false}, {"twitter", false}};
    for (const auto& c : cases) {
        opened.clear();
        EXPECT_EQ(app.openUrl(c.key), c.opens) << c.key;
        // A refused address must be stopped before the opener is called, not merely reported as
        // failed.
        EXPECT_EQ(opened.size(), c.opens ? 1u : 0u) << c.key;
        EXPECT_EQ(app.lastError().empty(), c.opens) << c.key << ": " << app.lastError();
    }
    app.openUrl("discord");
    EXPECT_EQ(opened.back(), "https://discord.example/hillhold");
}

TEST(ApplicationTest, QuitAndFrameRateAreFlagsForTheLoop) {
    World w;
    auto& app = w.system<Application>();
    EXPECT_FALSE(app.quitRequested());
    EXPECT_EQ(app.targetFrameRate(), -1);
    app.setTargetFrameRate(30);
    EXPECT_EQ(app.targetFrameRate(), 30);
    app.setTargetFrameRate(0);
    // Zero is stored as -1, the value the Application starts with.
    EXPECT_EQ(app.targetFrameRate(), -1);
    app.quit();
    EXPECT_TRUE(app.quitRequested());
}

}  // namespace
