#pragma once
// Every popup of the game scene, for code that reaches several of them.
#include "ui/popup_base.hpp"
#include "ui/popup_endgame.hpp"
#include "ui/popup_feedback.hpp"
#include "ui/popup_home.hpp"
#include "ui/popup_in_game.hpp"
#include "ui/popup_pause.hpp"
#include "ui/popup_select_level.hpp"
#include "ui/popup_select_mode.hpp"
#include "ui/popup_selecting_grade.hpp"
#include "ui/popup_setting.hpp"
