// The screens' answers to the rules' notices (game/model/notices.h),
// installed when the program starts.
#pragma once

void Install_Screen_Notices();
