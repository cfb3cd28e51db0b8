/*
 * Resets an activity's collected statistics to empty: car lists and texts cleared, difficulty,
 * season and weather zeroed, no locomotive, and the player's consist and service pointers nulled.
 */
#include "actstat.h"

void TActStat::ClearStat()
{
    aConsists = {};
    aEngines = {};
    aWagons = {};
    Difficulty = Season = Weather = 0;
    PlayerLoco.clear();
    StartTime.clear();
    Length.clear();
    PunktA.clear();
    PunktB.clear();
    ActDispName.clear();
    Description.clear();
    Briefing.clear();
    StartSpeed.clear();
    SpeedEdi.clear();
    RouteName.clear();
    TrafFile.clear();
    HasLoco = false;
    PlayerConsist = nullptr;
    PlayerService = nullptr;
}
