/*
 * Drives the main menu. begin() reads the GameManager profile and matches the start button,
 * messages, labels, switch pictures and progress bar to it; the registered operations then change
 * the profile, the stored settings or the windows on show. The despawn and frame-rate switches
 * save the profile themselves, while the mute flag lives in the settings store, and the toggle
 * operations pair each change with a redraw of its picture. The resets share one coroutine that
 * changes the profile, saves it and requests scene 0, waiting for the end of a frame between
 * steps. Without a profile the menu still opens, with zero progress.
 */
#include "menu/MainMenuController.hpp"

#include <string>

#include "core/GameManager.hpp"
#include "menu/MenuUi.hpp"
#include "platform/content/ContentLibrary.hpp"
#include "platform/content/SceneManager.hpp"
#include "platform/reflect/Registry.hpp"
#include "platform/scene/World.hpp"
#include "platform/services/Application.hpp"
#include "platform/services/SettingsStore.hpp"

namespace hillhold {

using M = MainMenuController;

// Runs during static initialisation; the variable exists only to trigger it, hence maybe_unused.
// The registered names are plain strings, so renaming a member leaves its string as it was, and
// whatever looks it up by name depends on that string.
[[maybe_unused]] static const bool kRegistered =
    engine::define<M>("MainMenuController")
        .field("Money", &M::Money)
        .field("TotalKills", &M::TotalKills)
        .field("TotalUpgrades", &M::TotalUpgrades)
        .field("TotalDeaths", &M::TotalDeaths)
        .field("TotalDefeats", &M::TotalDefeats)
        .field("TotalWins", &M::TotalWins)
        .field("UpgradeMenu", &M::UpgradeMenu)
        .field("CastleUpgradeMenu", &M::CastleUpgradeMenu)
        .field("TowerUpgradeMenu", &M::TowerUpgradeMenu)
        .field("TroopUpgradeMenu", &M::TroopUpgradeMenu)
        .field("MagicUpgradeMenu", &M::MagicUpgradeMenu)
        .field("IAPShop", &M::IAPShop)
        .field("GoToShopButton", &M::GoToShopButton)
        .field("ChallengeMenu", &M::ChallengeMenu)
        .field("WarningMsg", &M::WarningMsg)
        .field("DespawnToggleButton", &M::DespawnToggleButton)
        .field("DespawnOnSprite", &M::DespawnOnSprite)
        .field("DespawnOffSprite", &M::DespawnOffSprite)
        .field("Music", &M::Music)
        .field("MusicToggleButton", &M::MusicToggleButton)
        .field("musicOnSprite", &M::musicOnSprite)
        .field("musicOffSprite", &M::musicOffSprite)
        .field("ReadMeMsg", &M::ReadMeMsg)
        .field("ArcherNestMsg", &M::ArcherNestMsg)
        .field("Arrow1", &M::Arrow1)
        .field("Arrow2", &M::Arrow2)
        .field("FPSToggleButton", &M::FPSToggleButton)
        .field("FPSOnSprite", &M::FPSOnSprite)
        .field("FPSOffSprite", &M::FPSOffSprite)
        .field("FPSText", &M::FPSText)
        .field("ProgressBar", &M::ProgressBar)
        .field("CurrentProgress", &M::CurrentProgress)
        .field("progress", &M::progress)
        .field("progressFraction", &M::progressFraction)
        .field("StartButton", &M::StartButton)
        .field("HardModeButton", &M::HardModeButton)
        .field("HardModeSky", &M::HardModeSky)
        .field("HardModeMessage", &M::HardModeMessage)
        .field("ThankYouMessage", &M::ThankYouMessage)
        .field("Finished", &M::Finished)
        .op("UpdateMoney", &M::UpdateMoney)
        .op("UpdateTheScoreBoard", &M::UpdateTheScoreBoard)
        .op("UpdateIcon", &M::UpdateIcon)
        .op("ToogleSoundBtnImg", &M::ToogleSoundBtnImg)
        .op("updateFPSimg", &M::updateFPSimg)
        .op("LevelProgressCounter", &M::LevelProgressCounter)
        .op("ActivateGTSB", &M::ActivateGTSB)
        .op("DeactivateGTSB", &M::DeactivateGTSB)
        .op("openIAPShop", &M::openIAPShop)
        .op("closeIAPShop", &M::closeIAPShop)
        .op("OpenUpgradeMenu", &M::OpenUpgradeMenu)
        .op("closeUpgradeMenu", &M::closeUpgradeMenu)
        .op("OpenCaslteUpgradeMenu", &M::OpenCaslteUpgradeMenu)
        .op("OpenTowerUpgradeMenu", &M::OpenTowerUpgradeMenu)
        .op("OpenTroopUpgradeMenu", &M::OpenTroopUpgradeMenu)
        .op("OpenMagicUpgradeMenu", &M::OpenMagicUpgradeMenu)
        .op("ToggleSoundon", &M::ToggleSoundon)
        .op("MuteMusic", &M::MuteMusic)
        .op("DespawnEnemies", &M::DespawnEnemies)
        .op("DepswanToggle", &M::DepswanToggle)
        .op("QualityChange", &M::QualityChange)
        .op("ToggleQualityChange", &M::ToggleQualityChange)
        .op("GoToHardMode", &M::GoToHardMode)
        .op("MasterResetMode", &M::MasterResetMode)
        .op("MoneyResetMode", &M::MoneyResetMode)
        .op("upgradesResetMode", &M::upgradesResetMode)
        .op("openTwitter", &M::openTwitter)
        .op("Quit", &M::Quit);

namespace {

// Marks the campaign as finished and also divides the progress fraction, so it must stay above
// zero.
constexpr int kMissions = 125;
// Settings-store key of the mute flag: 0 or absent means the music plays, any other value means it
// is muted.
constexpr const char* kMusicKey = "Music";
constexpr float kMusicVolume = 0.8f;
constexpr int kLargestFontSize = 150;

// Looked up afresh at each use and null when no GameManager exists, so every caller tests the
// result before touching it.
GameManager* profile() {
    return GameManager::instance.get();
}

// Asks for a scene by build number, but only when the scene manager has content that holds it;
// otherwise nothing happens and the player stays in the menu.
void requestScene(engine::World& world, int build) {
    auto* scenes = world.findSystem<engine::SceneManager>();
    if (scenes && scenes->content() && scenes->content()->hasScene(build))
        scenes->requestLoad(build);
}

}  // namespace

void MainMenuController::begin() {
    using menu::setActive;
    GameManager* gm = profile();
    const int completed = gm ? gm->LevelCompleted : 0;
    if (gm && gm->HardMode == 1) {
        setActive(HardModeSky, true);
        setActive(HardModeMessage, true);
    }
    // The two buttons exclude each other: 124 completed missions still show the start button, 125
    // show the hard mode button.
    const bool allDone = completed == kMissions;
    setActive(HardModeButton, allDone);
    setActive(StartButton, !allDone);
    if (allDone) {
        setActive(ThankYouMessage, true);
        setActive(Finished, true);
    }
    // Overwrites whatever the registered fields held, so the division below has a known, nonzero
    // divisor. Both sides are floats: 50 completed missions give 50 / 125 = 0.4.
    CurrentProgress = kMissions;
    progress = static_cast<float>(completed);

    UpdateMoney();
    UpdateTheScoreBoard();
    UpdateIcon();
    ToogleSoundBtnImg();
    updateFPSimg();
    progressFraction = progress / CurrentProgress;

    if (completed == 0) setActive(WarningMsg, true);
    if (completed == 1) {
        setActive(ReadMeMsg, true);
        setActive(ArcherNestMsg, true);
        setActive(Arrow2, true);
        setActive(Arrow1, true);
    }

    // Among pictures only buttons catch touches; labels size themselves up to one limit.
    engine::World& w = world();
    const auto labels = w.findAll<engine::Text>();
    const auto buttons = w.findAll<engine::Button>();
    // Every image is switched off first and the button pictures back on afterwards; in the other
    // order the buttons would lose their touches too.
    for (engine::Image* image : w.findAll<engine::Image>()) image->raycastTarget = false;
    for (engine::Button* button : buttons)
        if (engine::Image* image = menu::buttonImage(button)) image->raycastTarget = true;
    for (engine::Text* label : labels) label->resizeTextMaxSize = kLargestFontSize;

    LevelProgressCounter(progressFraction);
}

// Includes the statistics board, so a shop page needs just this one call after a purchase changes
// both the coins and the upgrade count.
void MainMenuController::UpdateMoney() {
    if (GameManager* gm = profile()) menu::setText(Money, std::to_string(gm->Money));
    UpdateTheScoreBoard();
}

void MainMenuController::UpdateTheScoreBoard() {
    const GameManager* gm = profile();
    if (!gm) return;
    menu::setText(TotalKills, "Total Kills: " + std::to_string(gm->TotalKills));
    menu::setText(TotalDefeats, "Defeats: " + std::to_string(gm->TotalDefeated));
    menu::setText(TotalDeaths, "Troops Fallen: " + std::to_string(gm->TotalDeaths));
    menu::setText(TotalWins, "Victories: " + std::to_string(gm->LevelCompleted));
    menu::setText(TotalUpgrades, "Upgrades: " + std::to_string(gm->TotalUpgrades));
}

void MainMenuController::UpdateIcon() {
    const GameManager* gm = profile();
    const bool despawn = gm && gm->Despawn != 0;
    menu::setButtonSprite(DespawnToggleButton, despawn ? DespawnOffSprite : DespawnOnSprite);
}

// Applies the stored mute flag to three places: the profile's IsMusicOn, the volume of the music
// source and the button's picture. The source is silenced by volume, not stopped, so unmuting only
// has to restore 0.8.
void MainMenuController::ToogleSoundBtnImg() {
    const bool muted = world().system<engine::SettingsStore>().getInt(kMusicKey, 0) != 0;
    if (GameManager* gm = profile()) gm->IsMusicOn = !muted;
    if (Music) Music->volume = muted ? 0.0f : kMusicVolume;
    menu::setButtonSprite(MusicToggleButton, muted ? musicOffSprite : musicOnSprite);
}

void MainMenuController::updateFPSimg() {
    const GameManager* gm = profile();
    const bool thirty = gm && gm->IsQualityModeOn != 0;
    menu::setButtonSprite(FPSToggleButton, thirty ? FPSOffSprite : FPSOnSprite);
    menu::setText(FPSText, thirty ? "30" : "60");
}

// Expects a fraction such as 0.4, not a percentage such as 40, despite the parameter's name.
void MainMenuController::LevelProgressCounter(float fillPercentage) {
    if (ProgressBar) ProgressBar->setFillAmount(fillPercentage);
}

void MainMenuController::ActivateGTSB() {
    menu::setActive(GoToShopButton, true);
    menu::clickSound();
}

void MainMenuController::DeactivateGTSB() {
    menu::setActive(GoToShopButton, false);
    menu::clickSound();
}

void MainMenuController::openIAPShop() {
    menu::setActive(IAPShop, true);
    menu::clickSound();
}

void MainMenuController::closeIAPShop() {
    menu::setActive(IAPShop, false);
    menu::clickSound();
}

void MainMenuController::OpenUpgradeMenu() {
    menu::clickSound();
    menu::setActive(UpgradeMenu, true);
}

void MainMenuController::closeUpgradeMenu() {
    menu::setActive(UpgradeMenu, false);
    menu::clickSound();
}

// Pages are told apart by the address of the member, not by the object it refers to, so the
// argument must be one of the four page members itself. Passing TowerUpgradeMenu shows that page
// and hides the other three; passing a copy of it would hide all four.
void MainMenuController::showPage(const ObjectRef& page) {
    menu::clickSound();
    for (const ObjectRef* p :
         {&CastleUpgradeMenu, &TowerUpgradeMenu, &TroopUpgradeMenu, &MagicUpgradeMenu})
        menu::setActive(*p, p == &page);
}

void MainMenuController::OpenCaslteUpgradeMenu() {
    showPage(CastleUpgradeMenu);
}

void MainMenuController::OpenTowerUpgradeMenu() {
    showPage(TowerUpgradeMenu);
}

void MainMenuController::OpenTroopUpgradeMenu() {
    showPage(TroopUpgradeMenu);
}

void MainMenuController::OpenMagicUpgradeMenu() {
    showPage(MagicUpgradeMenu);
}

// Flips only the stored flag. Nothing is heard or seen until ToogleSoundBtnImg reads it back,
// which is why MuteMusic calls the two in this order.
void MainMenuController::ToggleSoundon() {
    auto& store = world().system<engine::SettingsStore>();
    store.setInt(kMusicKey, store.getInt(kMusicKey, 0) == 0 ? 1 : 0);
}

void MainMenuController::MuteMusic() {
    ToggleSoundon();
    ToogleSoundBtnImg();
}

// Flips the flag and saves at once, but leaves the button's picture alone; DepswanToggle adds that
// redraw. The click sounds even without a profile.
void MainMenuController::DespawnEnemies() {
    GameManager* gm = profile();
    if (gm) {
        const bool wasOn = gm->Despawn != 0;
        gm->Despawn = wasOn ? 0 : 1;
        // The warning follows the new state: switching despawning off shows it, switching it on
        // hides it. This is the only step in this class that hides the message, which begin() and
        // QualityChange can also show.
        menu::setActive(WarningMsg, wasOn);
        gm->SaveGameData();
    }
    menu::clickSound();
}

void MainMenuController::DepswanToggle() {
    DespawnEnemies();
    UpdateIcon();
}

void MainMenuController::setFrameRateCap(int fps) {
    world().system<engine::Application>().setTargetFrameRate(fps);
}

void MainMenuController::QualityChange() {
    GameManager* gm = profile();
    if (gm) {
        if (gm->IsQualityModeOn != 0) {
            // The flag changes before frameRateCap() is asked, so a cap that depends on the flag
            // is already the new one when it reaches the application.
            gm->IsQualityModeOn = 0;
            setFrameRateCap(gm->frameRateCap());
            menu::setActive(WarningMsg, true);
        } else {
            gm->IsQualityModeOn = 1;
            setFrameRateCap(gm->frameRateCap());
        }
        gm->SaveGameData();
    }
    menu::clickSound();
}

void MainMenuController::ToggleQualityChange() {
    QualityChange();
    updateFPSimg();
}

void MainMenuController::GoToHardMode() {
    startRoutine(HardModeTranform());
}

void MainMenuController::MasterResetMode() {
    startRoutine(MasterResetTranform());
}

void MainMenuController::MoneyResetMode() {
    startRoutine(ResetWithMoneyTranform());
}

void MainMenuController::upgradesResetMode() {
    startRoutine(ResetWithUpgradesTranform());
}

// Not a coroutine itself: it picks the profile operation and hands on the routine that
// resetThenRestart creates, as the three functions after it do.
engine::Routine MainMenuController::HardModeTranform() {
    return resetThenRestart(&GameManager::EnterHardMode);
}

engine::Routine MainMenuController::MasterResetTranform() {
    return resetThenRestart(&GameManager::MasterResetMode);
}

engine::Routine MainMenuController::ResetWithMoneyTranform() {
    return resetThenRestart(&GameManager::ResetWithMoney);
}

engine::Routine MainMenuController::ResetWithUpgradesTranform() {
    return resetThenRestart(&GameManager::resetWithUpgrades);
}

// The profile is already saved when the start-up scene comes; a press in between acts on the
// changed profile.
engine::Routine MainMenuController::resetThenRestart(void (GameManager::*reset)()) {
    // Calls whichever GameManager member the pointer names; without a profile the reset is
    // skipped, yet the scene request at the end is still made.
    if (GameManager* gm = profile()) (gm->*reset)();
    co_await engine::endOfFrame();
    // The profile is fetched again because a frame has ended since the reset, and a pointer kept
    // across the wait could outlive the object.
    if (GameManager* gm = profile()) gm->SaveGameData();
    co_await engine::endOfFrame();
    requestScene(world(), 0);
}

void MainMenuController::openTwitter() {
    world().system<engine::Application>().openUrl("twitter");
}

// A browser page cannot close itself: there the player is taken back to the title instead,
// with everything saved.
void MainMenuController::Quit() {
    auto& app = world().system<engine::Application>();
    if (app.canQuit()) {
        // The return keeps the save and the scene request below for platforms where the
        // application cannot quit.
        app.quit();
        return;
    }
    world().system<engine::SettingsStore>().save();
    requestScene(world(), 0);
}

}  // namespace hillhold
