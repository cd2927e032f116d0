// store, audio, ads, purchase, presenter.
#include <cstdlib>
#include <ostream>

#include "app/ServicePresenter.hpp"
#include "app/console/Args.hpp"
#include "app/console/CommandTable.hpp"
#include "app/console/ScriptConsole.hpp"
#include "app/console/ScriptError.hpp"
#include "platform/audio/AudioMixer.hpp"
#include "platform/audio/NullAudioBackend.hpp"
#include "platform/scene/World.hpp"
#include "platform/services/LocalTestAds.hpp"
#include "platform/services/LocalTestStore.hpp"
#include "platform/services/SettingsStore.hpp"

namespace console {

namespace {

// `clear` is dealt with first because it takes no key. The other forms read the key before the
// verb is compared, so an unknown verb is reported only once a key has been read.
void store(ScriptConsole& c, Args& a) {
    const Token& what = a.word("get, set, delete or clear");
    auto& settings = c.world().system<engine::SettingsStore>();
    if (what.text == "clear") {
        a.finish();
        settings.deleteAll();
        return;
    }
    const std::string key = a.word("key").text;
    if (what.text == "get") {
        a.finish();
        // A missing key prints "none", which keeps it apart from a stored 0.
        c.out() << "store " << key << " = "
                << (settings.hasKey(key) ? std::to_string(settings.getInt(key)) : "none") << "\n";
    } else if (what.text == "set") {
        const int v = a.integer("value");
        // finish() comes before the write here and in the other forms, so a line it refuses leaves
        // the store as it was.
        a.finish();
        settings.setInt(key, v);
    } else if (what.text == "delete") {
        a.finish();
        settings.deleteKey(key);
    } else {
        throw ScriptError("expected store get, set, delete or clear, got '" + what.raw + "'");
    }
}

void audio(ScriptConsole& c, Args& a) {
    a.finish();
    auto* null = c.world().system<engine::AudioMixer>().nullBackend();
    // With no null backend there is nothing recorded to print, and the command succeeds silently.
    if (!null) return;
    for (const engine::PlayRecord& p : null->takePlays())
        c.out() << "play " << p.sourcePath << " " << p.clip << "\n";
}

// Only the text is compared, not whether it was quoted, so "true" in quotes is accepted too. The
// match is exact: `True` or `1` is an error.
bool readFlag(Args& a) {
    const Token& w = a.word("true or false");
    if (w.text != "true" && w.text != "false")
        throw ScriptError("'" + w.raw + "' is not true or false");
    return w.text == "true";
}

// ads ready PLACEMENT true|false; ads outcome finished|skipped|failed.
void ads(ScriptConsole& c, Args& a) {
    // Runs before the words are read, so even a line refused below has made this call.
    auto& local = engine::LocalTestAds::install(c.world());
    const Token& what = a.word("ready or outcome");
    if (what.text == "ready") {
        const std::string placement = a.word("placement").text;
        // Both words are read and checked before setReady(), so a bad flag changes nothing.
        const bool ready = readFlag(a);
        a.finish();
        local.setReady(placement, ready);
        return;
    }
    if (what.text != "outcome")
        throw ScriptError("expected ads ready or ads outcome, got '" + what.raw + "'");
    const Token& result = a.word("finished, skipped or failed");
    a.finish();
    static const std::pair<const char*, engine::ShowResult> kResults[] = {
        {"finished", engine::ShowResult::Finished},
        {"skipped", engine::ShowResult::Skipped},
        {"failed", engine::ShowResult::Failed},
    };
    // Returning the void call leaves the function at the first matching name; getting past the
    // loop means that no name matched.
    for (auto& [name, r] : kResults)
        if (result.text == name) return local.setOutcome(r);
    throw ScriptError("expected finished, skipped or failed, got '" + result.raw + "'");
}

// purchase confirm; purchase cancel [REASON]; purchase repeat; purchase kill;
// purchase undelivered.
void purchase(ScriptConsole& c, Args& a) {
    auto& local = engine::LocalTestStore::install(c.world());
    const Token& what = a.word("confirm, cancel, repeat, kill or undelivered");
    if (what.text == "confirm") {
        a.finish();
        local.setConfirm();
    } else if (what.text == "cancel") {
        // `purchase cancel` alone passes on "UserCancelled"; `purchase cancel Declined` passes on
        // "Declined". The reason is not checked against a list here.
        const std::string reason = a.done() ? "UserCancelled" : a.word("reason").text;
        a.finish();
        local.setCancel(reason);
    } else if (what.text == "repeat") {
        a.finish();
        local.repeatLastDelivery();
    } else if (what.text == "kill") {
        a.finish();
        // The process dies as a killed one does: no clean-up, nothing saved on the way out.
        std::ostream& out = c.out();
        // This only registers the handler: the command returns and the script goes on until the
        // store calls it. The handler outlives this function, but `out` refers to the console's
        // own stream, so that stream must still exist when the handler runs.
        local.killOnNextCompletion([&out] {
            out << "killed\n";
            // _Exit() runs no destructors or exit handlers and need not flush streams, so without
            // this the "killed" line could be lost.
            out.flush();
            // Status 3 lies outside the 0 to 2 that run() returns, so the caller can tell a kill
            // from a script that ended by itself.
            std::_Exit(ScriptConsole::kKilled);
        });
    } else if (what.text == "undelivered") {
        a.finish();
        c.out() << "purchase undelivered = " << local.undelivered() << "\n";
    } else {
        throw ScriptError("expected purchase confirm, cancel, repeat, kill or undelivered, got '" +
                          what.raw + "'");
    }
}

// presenter on: adverts and purchases from now on are shown as the desktop and web apps show
// them, and end as the player's clicks say, not as `ads outcome` or `purchase` set.
void presenter(ScriptConsole& c, Args& a) {
    // `on` is the one word accepted; there is no form that switches the presenter off again.
    // Surplus words are checked before the word itself is compared.
    const Token& what = a.word("on");
    a.finish();
    if (what.text != "on") throw ScriptError("expected presenter on, got '" + what.raw + "'");
    app::ServicePresenter::install(c.world());
}

}  // namespace

// The handlers are local to this file, so this is how they become reachable. Each name must be the
// first word of a script line as runLine() looks it up, and the handler gets the words after it.
void addServiceCommands(CommandTable& table) {
    table.add("store", store);
    table.add("audio", audio);
    table.add("ads", ads);
    table.add("purchase", purchase);
    table.add("presenter", presenter);
}

}  // namespace console
