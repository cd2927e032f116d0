#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/scene/System.hpp"
#include "platform/services/StoreBackend.hpp"

namespace engine {

class World;

// The player's saved integers by string key. Until open() it keeps them in memory only.
// Changes are written at the end of the frame in which they happened and at close(); an
// unreadable or corrupt store is moved aside, reported once, and the store starts empty.
class SettingsStore : public System {
  public:
    explicit SettingsStore(World& world);
    ~SettingsStore() override;  // closes, saving what changed

    // Saves last in the frame, after anything that may still change a setting (a scene loaded
    // at the frame's end, after the draw, runs its init hooks).
    int order() const override { return 2000; }
    void frameEnd() override;

    // Reads the store at path (the settings file in the data folder). In the browser the
    // path names the local-storage key instead.
    void open(const std::string& path);
    void open(std::unique_ptr<StoreBackend> backend);
    // Saves what changed and detaches from the backing.
    void close();
    bool isOpen() const { return backend_ != nullptr; }

    int getInt(std::string_view key, int fallback = 0) const;
    void setInt(std::string_view key, int value);
    bool hasKey(std::string_view key) const;
    void deleteKey(std::string_view key);
    void deleteAll();
    const std::map<std::string, int, std::less<>>& values() const { return values_; }

    // Writes now if anything changed; false when the write failed (also reported).
    bool save();

    // The last problem (a corrupt file set aside, a failed write); empty when none.
    const std::string& lastError() const { return lastError_; }
    // Receives every problem once, as it happens (the app prints it to stderr). A problem met
    // before a reporter was set is passed to the first one.
    void setReporter(std::function<void(const std::string&)> report);

    // $XDG_DATA_HOME/hillhold, else $HOME/.local/share/hillhold; empty when neither is set.
    static std::string defaultDataDir();
    // The settings file inside a data folder.
    static std::string pathIn(const std::string& dataDir);

  private:
    void changed();
    void report(std::string message);

    std::unique_ptr<StoreBackend> backend_;
    std::map<std::string, int, std::less<>> values_;
    bool dirty_ = false;
    bool writeFailing_ = false;  // a failure is reported when it starts, not every frame
    bool readOnly_ = false;      // an unreadable store that could not be moved aside
    bool unreported_ = false;    // lastError_ has not reached a reporter yet
    std::string lastError_;
    std::function<void(const std::string&)> reporter_;
};

}  // namespace engine
