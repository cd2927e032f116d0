/*
 * Keeps settings in a map and writes them whole through a StoreBackend. Setters only mark the map
 * dirty, so several changes in one frame cost one write at frameEnd. open decides what the run may
 * do: a store held elsewhere, or damaged and impossible to move aside, becomes read-only and save
 * refuses it. Problems pass through report, which keeps the latest message until a reporter is
 * set.
 */
#include "platform/services/SettingsStore.hpp"

#include <cstdlib>

#include "platform/services/FileStoreBackend.hpp"
#include "platform/services/SettingsFormat.hpp"

namespace engine {

SettingsStore::SettingsStore(World&) {}

SettingsStore::~SettingsStore() {
    close();
}

void SettingsStore::frameEnd() {
    if (dirty_) save();
}

void SettingsStore::open(const std::string& path) {
    open(std::make_unique<FileStoreBackend>(path));
}

void SettingsStore::open(std::unique_ptr<StoreBackend> backend) {
    // Must come before the clear, since it writes pending changes to the old backend. Values set
    // while no backend was attached are dropped below.
    close();
    values_.clear();
    dirty_ = writeFailing_ = readOnly_ = false;
    backend_ = std::move(backend);
    if (!backend_) return;

    std::string text, why;
    // A second copy of the game on the same store reads it but never writes it, so neither
    // copy's progress is lost behind the other's back.
    std::string busy;
    if (!backend_->claim(busy)) {
        readOnly_ = true;
        report(busy + "; this run will not save its settings");
    }
    const auto read = backend_->read(text, why);
    if (read == StoreBackend::Read::Absent) return;
    // A failed decode leaves values_ empty and puts its reason in why, where a failed read has put
    // its own.
    if (read == StoreBackend::Read::Ok && SettingsFormat::decode(text, values_, why)) return;

    const std::string what = read == StoreBackend::Read::Ok
                                 ? "settings " + backend_->location() + " is damaged (" + why + ")"
                                 : "settings unreadable: " + why;
    std::string where, error;
    // The claim failed, so the text belongs to another program and must not be moved from under
    // it.
    if (readOnly_) {
        report(what + "; left to the program that holds it; starting with empty settings");
        return;
    }
    if (backend_->setAside(where, error)) {
        report(what + "; kept as " + where + "; starting with empty settings");
    } else {
        // Saving now would destroy the only copy: keep it and leave it alone this run.
        readOnly_ = true;
        report(what + "; " + error + "; starting with empty settings that will not be saved");
    }
}

void SettingsStore::close() {
    if (!backend_) return;
    save();
    // Only the backend goes; the values stay readable in memory until the next open.
    backend_.reset();
}

int SettingsStore::getInt(std::string_view key, int fallback) const {
    auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
}

void SettingsStore::setInt(std::string_view key, int value) {
    auto it = values_.find(key);
    // An equal value does not set dirty_, so repeating it each frame causes no writes. A missing
    // key set to 0 is still stored.
    if (it != values_.end() && it->second == value) return;
    if (it == values_.end())
        values_.emplace(std::string(key), value);
    else
        it->second = value;
    changed();
}

bool SettingsStore::hasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void SettingsStore::deleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    changed();
}

void SettingsStore::deleteAll() {
    if (values_.empty()) return;
    values_.clear();
    changed();
}

void SettingsStore::changed() {
    dirty_ = true;
}

bool SettingsStore::save() {
    if (!backend_) {
        dirty_ = false;  // memory only: nothing to write
        return true;
    }
    // Tested before dirty_, so a read-only store answers false even when nothing changed.
    if (readOnly_) return false;
    if (!dirty_) return true;
    std::string error;
    if (!backend_->write(SettingsFormat::encode(values_), error)) {
        // Kept dirty, so the next frame tries again; the player hears of it once.
        if (!writeFailing_) report("settings not saved: " + error);
        writeFailing_ = true;
        return false;
    }
    // Clearing writeFailing_ lets a later failure be reported again.
    dirty_ = writeFailing_ = false;
    return true;
}

void SettingsStore::setReporter(std::function<void(const std::string&)> report) {
    reporter_ = std::move(report);
    if (reporter_ && unreported_) reporter_(lastError_);
    unreported_ = false;
}

void SettingsStore::report(std::string message) {
    lastError_ = std::move(message);
    if (reporter_)
        reporter_(lastError_);
    else
        unreported_ = true;
}

std::string SettingsStore::defaultDataDir() {
    // Relative values are invalid and ignored, as the XDG base directory rules say.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // An unset variable gives null and an empty one fails the '/' test; both fall through to HOME.
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/hillhold";
    const char* home = std::getenv("HOME");
    if (home && home[0]) return std::string(home) + "/.local/share/hillhold";
    return {};
}

std::string SettingsStore::pathIn(const std::string& dataDir) {
    // Without the test an empty folder would give /settings, at the root of the file system.
    return dataDir.empty() ? "settings" : dataDir + "/settings";
}

}  // namespace engine
