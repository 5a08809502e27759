/*
 * Decides whether enough real time has passed since the last stamp to allow an interstitial. Awake
 * starts the clock and restores the stored interval, and SetInterval replaces and stores it.
 * Asking does not restart the clock, so stampLastShowTime has to be called for each show.
 */
#include "service/Interstitial.h"

#include "engine/World.h"
#include "service/Config.h"
#include "service/CrossPromotion.h"
#include "service/Logger.h"

namespace gv::Orvane {

double Interstitial::Now() const {
    return GetWorld().GetTime().realtimeSinceStartup;
}

void Interstitial::Awake() {
    // Waking counts as a show: with an interval of 60, isShowable stays false for the first 60
    // seconds.
    lastShowTimeSec = Now();
    IPrefs* prefs = GetWorld().Prefs();
    interval = prefs && prefs->HasKey(PREF_LAST_INTERVAL_FROM_SERVER)
                   ? prefs->GetInt(PREF_LAST_INTERVAL_FROM_SERVER)
                   : Config::VALUE_DEFAULT_INTERSTITIAL_INTERVAL_SEC;
}

void Interstitial::SetInterval(int value) {
    if (value < NOT_SHOW) {
        Logger::error("Interstitial interval has NOT valid range.");
        return;
    }
    interval = value;
    if (IPrefs* prefs = GetWorld().Prefs()) {
        prefs->SetInt(PREF_LAST_INTERVAL_FROM_SERVER, value);
        prefs->Save();
    }
}

bool Interstitial::isShowable() const {
    // Without this test the value -1 would pass the comparison in isTimeToShow at once.
    if (interval == NOT_SHOW) return false;
    if (interval == EVERYTIME) return true;
    return isTimeToShow();
}

bool Interstitial::isTimeToShow() const {
    return Now() - lastShowTimeSec >= interval;
}

void Interstitial::stampLastShowTime() {
    lastShowTimeSec = Now();
}

Interstitial* Interstitial::Find() {
    if (CrossPromotion* cp = CrossPromotion::Instance(); cp && cp->interstitial)
        return cp->interstitial;
    GameObject* object = World::Current().Find("Interstitial");
    return object ? object->GetComponent<Interstitial>() : nullptr;
}

}  // namespace gv::Orvane
