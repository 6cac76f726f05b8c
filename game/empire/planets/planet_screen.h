// The planet summary screen's archive and its redraw function (the screen
// function is a service: Planet_Summary_Screen).
#pragma once

inline constexpr const char* PLANET_SUMMARY_ARCHIVE = "PLNTSUM.LBX";

void Draw_Planet_Summary_Screen();
