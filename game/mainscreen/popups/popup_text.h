// The popups' text styles.
#pragma once

// Style 1 with a shadow in the popups' colours 159..162.
void Set_Popup_Text_Font();
// The special panel's and the slider's colours 110, 113, 115.
void Set_Popup_Panel_Font(int style);
