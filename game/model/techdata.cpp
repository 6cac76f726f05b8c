// The technology tables, compiled in. Each table has a pristine copy and the
// working copy that start-up completes (names, field slots, application types).
#include "game/model/techdata.h"

#include <cstring>

#include "engine/init/reset.h"

namespace {

// clang-format off
// Fields: name, row, previous and next field of the research line, application
// slots (filled by Init_Tech), research cost, level.
const s_tech_field kFields[NUM_TECH_FIELDS] = {
    {nullptr, 0, 0, 0, {0, 0, 0, 0}, 0, 0},
    {nullptr, 1, 18, 34, {0, 0, 0, 0}, 400, 5},
    {nullptr, 2, 9, 47, {0, 0, 0, 0}, 650, 6},
    {nullptr, 3, 4, 21, {0, 0, 0, 0}, 150, 3},
    {nullptr, 4, 29, 3, {0, 0, 0, 0}, 80, 2},
    {nullptr, 5, 23, 41, {0, 0, 0, 0}, 250, 4},
    {nullptr, 6, 12, 32, {0, 0, 0, 0}, 4500, 13},
    {nullptr, 7, 0, 36, {0, 0, 0, 0}, 250, 4},
    {nullptr, 8, 19, 11, {0, 0, 0, 0}, 1500, 9},
    {nullptr, 9, 22, 2, {0, 0, 0, 0}, 250, 4},
    {nullptr, 10, 0, 73, {0, 0, 0, 0}, 150, 3},
    {nullptr, 11, 8, 67, {0, 0, 0, 0}, 2000, 10},
    {nullptr, 12, 43, 6, {0, 0, 0, 0}, 2000, 10},
    {nullptr, 13, 41, 46, {0, 0, 0, 0}, 2000, 10},
    {nullptr, 14, 60, 25, {0, 0, 0, 0}, 1500, 9},
    {nullptr, 15, 56, 60, {0, 0, 0, 0}, 400, 5},
    {nullptr, 16, 54, 65, {0, 0, 0, 0}, 1150, 8},
    {nullptr, 17, 30, 70, {0, 0, 0, 0}, 4500, 13},
    {nullptr, 18, 0, 1, {0, 0, 0, 0}, 80, 2},
    {nullptr, 19, 63, 8, {0, 0, 0, 0}, 1150, 8},
    {nullptr, 20, 21, 62, {0, 0, 0, 0}, 400, 5},
    {nullptr, 21, 3, 20, {0, 0, 0, 0}, 250, 4},
    {nullptr, 22, 0, 9, {0, 0, 0, 0}, 50, 1},
    {nullptr, 23, 55, 5, {0, 0, 0, 0}, 80, 2},
    {nullptr, 24, 25, 33, {0, 0, 0, 0}, 3500, 12},
    {nullptr, 25, 14, 24, {0, 0, 0, 0}, 2750, 11},
    {nullptr, 26, 64, 61, {0, 0, 0, 0}, 3500, 12},
    {nullptr, 27, 45, 72, {0, 0, 0, 0}, 1500, 9},
    {nullptr, 28, 0, 56, {0, 0, 0, 0}, 50, 1},
    {nullptr, 29, 0, 4, {0, 0, 0, 0}, 50, 1},
    {nullptr, 30, 44, 17, {0, 0, 0, 0}, 2750, 11},
    {nullptr, 31, 57, 66, {0, 0, 0, 0}, 150, 3},
    {nullptr, 32, 6, 82, {0, 0, 0, 0}, 6000, 14},
    {nullptr, 33, 24, 49, {0, 0, 0, 0}, 4500, 13},
    {nullptr, 34, 1, 35, {0, 0, 0, 0}, 900, 7},
    {nullptr, 35, 34, 44, {0, 0, 0, 0}, 1150, 8},
    {nullptr, 36, 7, 45, {0, 0, 0, 0}, 650, 6},
    {nullptr, 37, 46, 38, {0, 0, 0, 0}, 3500, 12},
    {nullptr, 38, 37, 40, {0, 0, 0, 0}, 4500, 13},
    {nullptr, 39, 51, 69, {0, 0, 0, 0}, 6000, 14},
    {nullptr, 40, 38, 76, {0, 0, 0, 0}, 10000, 16},
    {nullptr, 41, 5, 13, {0, 0, 0, 0}, 900, 7},
    {nullptr, 42, 67, 58, {0, 0, 0, 0}, 6000, 14},
    {nullptr, 43, 73, 12, {0, 0, 0, 0}, 1150, 8},
    {nullptr, 44, 35, 30, {0, 0, 0, 0}, 1500, 9},
    {nullptr, 45, 36, 27, {0, 0, 0, 0}, 900, 7},
    {nullptr, 46, 13, 37, {0, 0, 0, 0}, 2750, 11},
    {nullptr, 47, 2, 53, {0, 0, 0, 0}, 1150, 8},
    {nullptr, 48, 50, 80, {0, 0, 0, 0}, 10000, 16},
    {nullptr, 49, 33, 81, {0, 0, 0, 0}, 6000, 14},
    {nullptr, 50, 53, 48, {0, 0, 0, 0}, 4500, 13},
    {nullptr, 51, 59, 39, {0, 0, 0, 0}, 4500, 13},
    {nullptr, 52, 65, 59, {0, 0, 0, 0}, 2000, 10},
    {nullptr, 53, 47, 50, {0, 0, 0, 0}, 2000, 10},
    {nullptr, 54, 66, 16, {0, 0, 0, 0}, 900, 7},
    {nullptr, 55, 0, 23, {0, 0, 0, 0}, 50, 1},
    {nullptr, 56, 28, 15, {0, 0, 0, 0}, 150, 3},
    {nullptr, 57, 0, 31, {0, 0, 0, 0}, 50, 1},
    {nullptr, 58, 42, 78, {0, 0, 0, 0}, 7500, 15},
    {nullptr, 59, 52, 51, {0, 0, 0, 0}, 3500, 12},
    {nullptr, 60, 15, 14, {0, 0, 0, 0}, 900, 7},
    {nullptr, 61, 26, 71, {0, 0, 0, 0}, 4500, 13},
    {nullptr, 62, 20, 63, {0, 0, 0, 0}, 650, 6},
    {nullptr, 63, 62, 19, {0, 0, 0, 0}, 900, 7},
    {nullptr, 64, 72, 26, {0, 0, 0, 0}, 2750, 11},
    {nullptr, 65, 16, 52, {0, 0, 0, 0}, 1500, 9},
    {nullptr, 66, 31, 54, {0, 0, 0, 0}, 250, 4},
    {nullptr, 67, 11, 42, {0, 0, 0, 0}, 3500, 12},
    {nullptr, 68, 71, 79, {0, 0, 0, 0}, 15000, 17},
    {nullptr, 69, 39, 77, {0, 0, 0, 0}, 15000, 17},
    {nullptr, 70, 17, 75, {0, 0, 0, 0}, 7500, 15},
    {nullptr, 71, 61, 68, {0, 0, 0, 0}, 7500, 15},
    {nullptr, 72, 27, 64, {0, 0, 0, 0}, 2000, 10},
    {nullptr, 73, 10, 43, {0, 0, 0, 0}, 650, 6},
    {nullptr, 74, 74, 74, {0, 0, 0, 0}, 15000, 22},
    {nullptr, 75, 70, 0, {0, 0, 0, 0}, 15000, 18},
    {nullptr, 76, 40, 0, {0, 0, 0, 0}, 15000, 18},
    {nullptr, 77, 69, 0, {0, 0, 0, 0}, 15000, 18},
    {nullptr, 78, 58, 0, {0, 0, 0, 0}, 15000, 18},
    {nullptr, 79, 68, 0, {0, 0, 0, 0}, 15000, 18},
    {nullptr, 80, 48, 0, {0, 0, 0, 0}, 15000, 18},
    {nullptr, 81, 49, 0, {0, 0, 0, 0}, 15000, 18},
    {nullptr, 82, 32, 0, {0, 0, 0, 0}, 15000, 18},
};

// Applications: name, row, field, grade, value weight, reserved, allowed with
// strategic combat, type (set by Init_Tech).
const s_tech_app kApplications[NUM_TECH_APPLICATIONS] = {
    {nullptr, 0, 0, 0, 0, 0, 1, 0},
    {nullptr, 1, 49, 0, 32, 0, 1, 0},
    {nullptr, 2, 48, 0, 36, 0, 1, 0},
    {nullptr, 3, 42, 0, 32, 0, 1, 0},
    {nullptr, 4, 63, 0, 18, 0, 1, 0},
    {nullptr, 5, 73, 0, 16, 0, 1, 0},
    {nullptr, 6, 24, 0, 28, 0, 1, 0},
    {nullptr, 7, 24, 0, 28, 0, 1, 0},
    {nullptr, 8, 24, 0, 28, 0, 1, 0},
    {nullptr, 9, 36, 0, 16, 0, 1, 0},
    {nullptr, 10, 13, 0, 24, 0, 1, 0},
    {nullptr, 11, 13, 0, 24, 0, 1, 0},
    {nullptr, 12, 13, 0, 24, 0, 1, 0},
    {nullptr, 13, 4, 0, 8, 0, 1, 0},
    {nullptr, 14, 20, 0, 14, 0, 1, 0},
    {nullptr, 15, 58, 0, 34, 0, 1, 0},
    {nullptr, 16, 8, 0, 22, 0, 1, 0},
    {nullptr, 17, 63, 0, 18, 0, 0, 0},
    {nullptr, 18, 12, 0, 24, 0, 1, 0},
    {nullptr, 19, 47, 0, 20, 0, 1, 0},
    {nullptr, 20, 5, 0, 12, 0, 0, 0},
    {nullptr, 21, 25, 0, 26, 0, 1, 0},
    {nullptr, 22, 3, 0, 10, 0, 1, 0},
    {nullptr, 23, 8, 0, 22, 0, 0, 0},
    {nullptr, 24, 19, 0, 20, 0, 1, 0},
    {nullptr, 25, 21, 0, 12, 0, 0, 0},
    {nullptr, 26, 66, 0, 12, 0, 1, 0},
    {nullptr, 27, 62, 0, 16, 0, 1, 0},
    {nullptr, 28, 17, 0, 30, 0, 0, 0},
    {nullptr, 29, 70, 0, 34, 0, 1, 0},
    {nullptr, 30, 74, 0, 41, 0, 1, 0},
    {nullptr, 31, 11, 0, 24, 0, 1, 0},
    {nullptr, 32, 0, 0, 0, 0, 1, 0},
    {nullptr, 33, 7, 0, 12, 0, 1, 0},
    {nullptr, 34, 45, 0, 18, 0, 1, 0},
    {nullptr, 35, 64, 0, 26, 0, 1, 0},
    {nullptr, 36, 61, 0, 30, 0, 1, 0},
    {nullptr, 37, 68, 0, 38, 0, 1, 0},
    {nullptr, 38, 26, 0, 28, 0, 0, 0},
    {nullptr, 39, 1, 0, 14, 0, 1, 0},
    {nullptr, 40, 29, 0, 6, 0, 1, 0},
    {nullptr, 41, 23, 0, 8, 0, 1, 0},
    {nullptr, 42, 6, 0, 30, 0, 1, 0},
    {nullptr, 43, 14, 0, 22, 0, 1, 0},
    {nullptr, 44, 25, 0, 26, 0, 1, 0},
    {nullptr, 45, 74, 0, 41, 0, 1, 0},
    {nullptr, 46, 56, 0, 10, 0, 0, 0},
    {nullptr, 47, 74, 0, 41, 0, 1, 0},
    {nullptr, 48, 1, 0, 14, 0, 0, 0},
    {nullptr, 49, 67, 0, 28, 0, 1, 0},
    {nullptr, 50, 67, 0, 28, 0, 1, 0},
    {nullptr, 51, 9, 0, 12, 0, 1, 0},
    {nullptr, 52, 51, 0, 30, 0, 1, 0},
    {nullptr, 53, 71, 0, 34, 0, 1, 0},
    {nullptr, 54, 51, 0, 30, 0, 1, 0},
    {nullptr, 55, 58, 0, 34, 0, 1, 0},
    {nullptr, 56, 4, 0, 8, 0, 0, 0},
    {nullptr, 57, 7, 0, 12, 0, 1, 0},
    {nullptr, 58, 28, 0, 6, 0, 1, 0},
    {nullptr, 59, 14, 0, 22, 0, 0, 0},
    {nullptr, 60, 37, 0, 28, 0, 1, 0},
    {nullptr, 61, 18, 0, 8, 0, 1, 0},
    {nullptr, 62, 70, 0, 34, 0, 1, 0},
    {nullptr, 63, 22, 0, 6, 0, 0, 0},
    {nullptr, 64, 63, 0, 18, 0, 1, 0},
    {nullptr, 65, 6, 0, 30, 0, 1, 0},
    {nullptr, 66, 4, 0, 8, 0, 1, 0},
    {nullptr, 67, 20, 0, 14, 0, 1, 0},
    {nullptr, 68, 46, 0, 26, 0, 1, 0},
    {nullptr, 69, 55, 0, 6, 0, 1, 0},
    {nullptr, 70, 31, 0, 10, 0, 1, 0},
    {nullptr, 71, 5, 0, 12, 0, 1, 0},
    {nullptr, 72, 5, 0, 12, 0, 1, 0},
    {nullptr, 73, 31, 0, 10, 0, 1, 0},
    {nullptr, 74, 70, 0, 34, 0, 1, 0},
    {nullptr, 75, 32, 0, 32, 0, 1, 0},
    {nullptr, 76, 33, 0, 30, 0, 1, 0},
    {nullptr, 77, 6, 0, 30, 0, 1, 0},
    {nullptr, 78, 64, 0, 26, 0, 1, 0},
    {nullptr, 79, 16, 0, 20, 0, 1, 0},
    {nullptr, 80, 36, 0, 16, 0, 1, 0},
    {nullptr, 81, 26, 0, 28, 0, 1, 0},
    {nullptr, 82, 3, 0, 10, 0, 0, 0},
    {nullptr, 83, 42, 0, 32, 0, 1, 0},
    {nullptr, 84, 30, 0, 26, 0, 1, 0},
    {nullptr, 85, 37, 0, 28, 0, 1, 0},
    {nullptr, 86, 60, 0, 18, 0, 1, 0},
    {nullptr, 87, 18, 0, 8, 0, 1, 0},
    {nullptr, 88, 38, 0, 30, 0, 1, 0},
    {nullptr, 89, 37, 0, 28, 0, 1, 0},
    {nullptr, 90, 38, 0, 30, 0, 1, 0},
    {nullptr, 91, 39, 0, 32, 0, 1, 0},
    {nullptr, 92, 6, 0, 30, 0, 1, 0},
    {nullptr, 93, 71, 0, 34, 0, 1, 0},
    {nullptr, 94, 36, 0, 16, 0, 1, 0},
    {nullptr, 95, 40, 0, 36, 0, 1, 0},
    {nullptr, 96, 41, 0, 18, 0, 1, 0},
    {nullptr, 97, 41, 0, 18, 0, 1, 0},
    {nullptr, 98, 47, 0, 20, 0, 1, 0},
    {nullptr, 99, 65, 0, 22, 0, 1, 0},
    {nullptr, 100, 57, 0, 6, 0, 1, 0},
    {nullptr, 101, 57, 0, 6, 0, 1, 0},
    {nullptr, 102, 72, 0, 24, 0, 1, 0},
    {nullptr, 103, 29, 0, 6, 0, 1, 0},
    {nullptr, 104, 7, 0, 12, 0, 1, 0},
    {nullptr, 105, 39, 0, 32, 0, 1, 0},
    {nullptr, 106, 2, 0, 16, 0, 1, 0},
    {nullptr, 107, 34, 0, 18, 0, 1, 0},
    {nullptr, 108, 53, 0, 24, 0, 1, 0},
    {nullptr, 109, 23, 0, 8, 0, 1, 0},
    {nullptr, 110, 49, 0, 32, 0, 1, 0},
    {nullptr, 111, 64, 0, 26, 0, 1, 0},
    {nullptr, 112, 52, 0, 24, 0, 0, 0},
    {nullptr, 113, 53, 0, 24, 0, 1, 0},
    {nullptr, 114, 15, 0, 14, 0, 1, 0},
    {nullptr, 115, 54, 0, 18, 0, 1, 0},
    {nullptr, 116, 54, 0, 18, 0, 1, 0},
    {nullptr, 117, 50, 0, 30, 0, 1, 0},
    {nullptr, 118, 40, 0, 36, 0, 1, 0},
    {nullptr, 119, 55, 0, 6, 0, 1, 0},
    {nullptr, 120, 55, 0, 6, 0, 1, 0},
    {nullptr, 121, 22, 0, 6, 0, 1, 0},
    {nullptr, 122, 56, 0, 10, 0, 1, 0},
    {nullptr, 123, 74, 0, 41, 0, 1, 0},
    {nullptr, 124, 27, 0, 22, 0, 1, 0},
    {nullptr, 125, -1, 0, 30, 0, 0, 0},
    {nullptr, 126, 68, 0, 38, 0, 0, 0},
    {nullptr, 127, 52, 0, 24, 0, 1, 0},
    {nullptr, 128, 52, 0, 24, 0, 1, 0},
    {nullptr, 129, 68, 0, 38, 0, 1, 0},
    {nullptr, 130, 61, 0, 30, 0, 1, 0},
    {nullptr, 131, 16, 0, 20, 0, 1, 0},
    {nullptr, 132, 3, 0, 10, 0, 1, 0},
    {nullptr, 133, 19, 0, 20, 0, 1, 0},
    {nullptr, 134, 45, 0, 18, 0, 1, 0},
    {nullptr, 135, 43, 0, 20, 0, 1, 0},
    {nullptr, 136, 60, 0, 18, 0, 1, 0},
    {nullptr, 137, 59, 0, 28, 0, 1, 0},
    {nullptr, 138, 59, 0, 28, 0, 1, 0},
    {nullptr, 139, 40, 0, 36, 0, 1, 0},
    {nullptr, 140, 59, 0, 28, 0, 1, 0},
    {nullptr, 141, 49, 0, 32, 0, 1, 0},
    {nullptr, 142, 2, 0, 16, 0, 1, 0},
    {nullptr, 143, 60, 0, 18, 0, 1, 0},
    {nullptr, 144, 62, 0, 16, 0, 1, 0},
    {nullptr, 145, 0, 0, 0, 0, 1, 0},
    {nullptr, 146, 38, 0, 30, 0, 1, 0},
    {nullptr, 147, 30, 0, 26, 0, 1, 0},
    {nullptr, 148, 72, 0, 24, 0, 1, 0},
    {nullptr, 149, 47, 0, 20, 0, 1, 0},
    {nullptr, 150, 74, 0, 41, 0, 0, 0},
    {nullptr, 151, 14, 0, 22, 0, 1, 0},
    {nullptr, 152, 8, 0, 22, 0, 1, 0},
    {nullptr, 153, 74, 0, 41, 0, 0, 0},
    {nullptr, 154, 11, 0, 24, 0, 1, 0},
    {nullptr, 155, 56, 0, 10, 0, 1, 0},
    {nullptr, 156, 62, 0, 16, 0, 1, 0},
    {nullptr, 157, 57, 0, 6, 0, 1, 0},
    {nullptr, 158, 15, 0, 14, 0, 0, 0},
    {nullptr, 159, 15, 0, 14, 0, 1, 0},
    {nullptr, 160, 39, 0, 32, 0, 1, 0},
    {nullptr, 161, 41, 0, 18, 0, 0, 0},
    {nullptr, 162, 1, 0, 14, 0, 1, 0},
    {nullptr, 163, 10, 0, 10, 0, 1, 0},
    {nullptr, 164, 20, 0, 14, 0, 1, 0},
    {nullptr, 165, 74, 0, 41, 0, 1, 0},
    {nullptr, 166, 0, 0, 0, 0, 1, 0},
    {nullptr, 167, 22, 0, 6, 0, 1, 0},
    {nullptr, 168, 29, 0, 6, 0, 1, 0},
    {nullptr, 169, 42, 0, 32, 0, 1, 0},
    {nullptr, 170, 69, 0, 38, 0, 1, 0},
    {nullptr, 171, 26, 0, 28, 0, 0, 0},
    {nullptr, 172, 27, 0, 22, 0, 0, 0},
    {nullptr, 173, 27, 0, 22, 0, 1, 0},
    {nullptr, 174, 69, 0, 38, 0, 1, 0},
    {nullptr, 175, 25, 0, 26, 0, 1, 0},
    {nullptr, 176, 65, 0, 22, 0, 1, 0},
    {nullptr, 177, 71, 0, 34, 0, 0, 0},
    {nullptr, 178, 44, 0, 22, 0, 1, 0},
    {nullptr, 179, 21, 0, 12, 0, 1, 0},
    {nullptr, 180, 66, 0, 12, 0, 1, 0},
    {nullptr, 181, 66, 0, 12, 0, 1, 0},
    {nullptr, 182, 34, 0, 18, 0, 1, 0},
    {nullptr, 183, 35, 0, 20, 0, 1, 0},
    {nullptr, 184, 48, 0, 36, 0, 1, 0},
    {nullptr, 185, 69, 0, 38, 0, 1, 0},
    {nullptr, 186, 19, 0, 20, 0, 1, 0},
    {nullptr, 187, 22, 0, 6, 0, 1, 0},
    {nullptr, 188, 16, 0, 20, 0, 0, 0},
    {nullptr, 189, 23, 0, 8, 0, 1, 0},
    {nullptr, 190, 46, 0, 26, 0, 1, 0},
    {nullptr, 191, 9, 0, 12, 0, 1, 0},
    {nullptr, 192, 21, 0, 12, 0, 0, 0},
    {nullptr, 193, 17, 0, 30, 0, 1, 0},
    {nullptr, 194, 50, 0, 30, 0, 1, 0},
    {nullptr, 195, 33, 0, 30, 0, 1, 0},
    {nullptr, 196, 45, 0, 18, 0, 1, 0},
    {nullptr, 197, 72, 0, 24, 0, 0, 0},
    {nullptr, 198, 44, 0, 22, 0, 1, 0},
    {nullptr, 199, 61, 0, 30, 0, 1, 0},
    {nullptr, 200, 73, 0, 16, 0, 1, 0},
    {nullptr, 201, 74, 0, 41, 0, 1, 0},
    {nullptr, 202, 50, 0, 30, 0, 1, 0},
    {nullptr, 203, 53, 0, 24, 0, 1, 0},
    {nullptr, 204, 75, 0, 40, 0, 1, 0},
    {nullptr, 205, 76, 0, 40, 0, 1, 0},
    {nullptr, 206, 77, 0, 40, 0, 1, 0},
    {nullptr, 207, 78, 0, 40, 0, 1, 0},
    {nullptr, 208, 79, 0, 40, 0, 1, 0},
    {nullptr, 209, 80, 0, 40, 0, 1, 0},
    {nullptr, 210, 81, 0, 40, 0, 1, 0},
    {nullptr, 211, 82, 0, 40, 0, 1, 0},
};

// Buildings: name, row, application, cost, upkeep, class.
const s_building kBuildings[NUM_BUILDINGS] = {
    {nullptr, 0, 0, 0, 0, 0, 0, 0},
    {nullptr, 1, 5, 60, 1, 4, 0, 0},
    {nullptr, 2, 14, 150, 2, 0, 0, 0},
    {nullptr, 3, 15, 1000, 5, 7, 0, 0},
    {nullptr, 4, 18, 200, 4, 1, 0, 0},
    {nullptr, 5, 19, 150, 3, 2, 0, 0},
    {nullptr, 6, 21, 200, 3, 1, 0, 0},
    {nullptr, 7, 22, 60, 1, 3, 0, 0},
    {nullptr, 8, 27, 1000, 3, 7, 0, 0},
    {nullptr, 9, 32, 200, 0, 1, 0, 0},
    {nullptr, 10, 39, 100, 2, 0, 0, 0},
    {nullptr, 11, 40, 200, 0, 0, 0, 0},
    {nullptr, 12, 49, 250, 3, 0, 0, 0},
    {nullptr, 13, 50, 200, 8, 0, 0, 0},
    {nullptr, 14, 52, 500, 2, 7, 0, 0},
    {nullptr, 15, 61, 60, 1, 3, 0, 0},
    {nullptr, 16, 68, 200, 10, 1, 0, 0},
    {nullptr, 17, 74, 500, 0, 1, 0, 0},
    {nullptr, 18, 75, 250, 3, 5, 0, 0},
    {nullptr, 19, 76, 250, 3, 5, 0, 0},
    {nullptr, 20, 86, 120, 1, 3, 0, 0},
    {nullptr, 21, 87, 60, 2, 0, 0, 0},
    {nullptr, 22, 103, 60, 1, 0, 0, 0},
    {nullptr, 23, 129, 500, 5, 2, 0, 0},
    {nullptr, 24, 130, 200, 3, 1, 0, 0},
    {nullptr, 25, 131, 120, 2, 1, 0, 0},
    {nullptr, 26, 132, 120, 2, 2, 0, 0},
    {nullptr, 27, 133, 200, 2, 2, 0, 0},
    {nullptr, 28, 134, 80, 1, 0, 0, 0},
    {nullptr, 29, 135, 150, 2, 1, 0, 0},
    {nullptr, 30, 136, 150, 2, 2, 0, 0},
    {nullptr, 31, 141, 250, 3, 0, 0, 0},
    {nullptr, 32, 142, 80, 1, 0, 0, 0},
    {nullptr, 33, 152, 200, 3, 1, 0, 0},
    {nullptr, 34, 154, 200, 3, 1, 0, 0},
    {nullptr, 35, 155, 60, 1, 0, 0, 0},
    {nullptr, 36, 156, 150, 2, 3, 0, 0},
    {nullptr, 37, 162, 120, 0, 0, 0, 0},
    {nullptr, 38, 163, 100, 2, 1, 0, 0},
    {nullptr, 39, 164, 80, 1, 0, 0, 0},
    {nullptr, 40, 168, 400, 2, 7, 0, 0},
    {nullptr, 41, 169, 2500, 4, 7, 0, 0},
    {nullptr, 42, 174, 1000, 6, 0, 0, 0},
    {nullptr, 43, 178, 150, 4, 0, 0, 0},
    {nullptr, 44, 183, 250, 0, 0, 0, 0},
    {nullptr, 45, 197, 300, 3, 0, 0, 0},
    {nullptr, 46, 198, 200, 3, 0, 0, 0},
    {nullptr, 47, 67, 150, 2, 0, 0, 0},
    {nullptr, 48, 16, 800, 0, 0, 0, 0},
};

// Specials: name, row, application, space and cost by hull size, exclusive
// specials, effect kind and amount.
const s_special kSpecials[NUM_SPECIALS] = {
    {nullptr, 0, 0, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}, 0, 0, 0},
    {nullptr, 1, 1, {10, 15, 25, 50, 100, 250}, {15, 22, 37, 75, 150, 375}, {1, 0, 0, 0, 0, 0}, 1, 100, 0},
    {nullptr, 2, 20, {10, 15, 25, 50, 100, 250}, {5, 7, 12, 25, 50, 125}, {2, 0, 0, 0, 0, 0}, 0, 0, 0},
    {nullptr, 3, 23, {10, 15, 25, 50, 100, 250}, {10, 15, 25, 50, 100, 250}, {3, 0, 0, 0, 0, 0}, 0, 0, 0},
    {nullptr, 4, 25, {-12, -30, -60, -125, -250, -600}, {20, 60, 175, 400, 800, 2500}, {4, 0, 0, 0, 0, 0}, 0, 0, 0},
    {nullptr, 5, 26, {12, 18, 30, 60, 125, 325}, {5, 7, 12, 25, 50, 125}, {5, 0, 0, 0, 0, 0}, 1, 25, 0},
    {nullptr, 6, 38, {12, 18, 30, 60, 125, 325}, {12, 18, 30, 60, 125, 325}, {23, 6, 0, 0, 0, 0}, 0, 0, 0},
    {nullptr, 7, 45, {5, 7, 12, 25, 50, 125}, {7, 10, 18, 40, 75, 190}, {7, 13, 20, 30, 0, 0}, 0, 0, 0},
    {nullptr, 8, 53, {10, 15, 25, 50, 100, 250}, {15, 22, 40, 75, 150, 375}, {8, 0, 0, 0, 0, 0}, 6, 30, 0},
    {nullptr, 9, 57, {10, 15, 25, 50, 100, 250}, {5, 7, 12, 25, 50, 125}, {21, 9, 38, 0, 0, 0}, 4, 50, 0},
    {nullptr, 10, 60, {12, 18, 30, 60, 125, 325}, {12, 18, 30, 60, 125, 325}, {10, 0, 0, 0, 0, 0}, 0, 0, 0},
    {nullptr, 11, 63, {12, 18, 30, 60, 125, 325}, {5, 10, 15, 30, 60, 100}, {11, 0, 0, 0, 0, 0}, 0, 0, 0},
    {nullptr, 12, 64, {10, 15, 25, 50, 100, 250}, {10, 15, 25, 50, 100, 250}, {12, 0, 0, 0, 0, 0}, 5, 25, 0},
    {nullptr, 13, 81, {10, 15, 25, 50, 100, 250}, {10, 15, 25, 50, 100, 250}, {13, 7, 0, 0, 0, 0}, 0, 0, 0},
    {nullptr, 14, 82, {10, 15, 25, 50, 100, 250}, {5, 7, 12, 25, 50, 125}, {14, 0, 0, 0, 0, 0}, 0, 0, 0},
    {nullptr, 15, 85, {10, 15, 25, 50, 100, 250}, {10, 15, 25, 50, 100, 250}, {15, 0, 0, 0, 0, 0}, 2, 25, 0},
    {nullptr, 16, 90, {10, 15, 25, 50, 100, 250}, {10, 15, 25, 50, 100, 250}, {16, 0, 0, 0, 0, 0}, 2, 50, 0},
    {nullptr, 17, 93, {15, 25, 40, 75, 150, 375}, {22, 40, 60, 100, 225, 500}, {18, 17, 0, 0, 0, 0}, 3, 50, 0},
    {nullptr, 18, 94, {15, 25, 40, 75, 150, 375}, {5, 7, 12, 25, 50, 125}, {17, 18, 0, 0, 0, 0}, 3, 25, 0},
    {nullptr, 19, 102, {10, 15, 25, 50, 100, 250}, {10, 15, 25, 50, 100, 250}, {19, 0, 0, 0, 0, 0}, 4, 90, 0},
    {nullptr, 20, 112, {10, 15, 25, 50, 100, 250}, {10, 15, 25, 50, 100, 250}, {20, 7, 0, 0, 0, 0}, 0, 0, 0},
    {nullptr, 21, 111, {10, 15, 25, 50, 100, 250}, {10, 15, 25, 50, 100, 250}, {9, 21, 38, 0, 0, 0}, 4, 70, 0},
    {nullptr, 22, 125, {10, 15, 25, 50, 100, 250}, {15, 22, 37, 75, 150, 375}, {33, 22, 0, 0, 0, 0}, 0, 0, 0},
    {nullptr, 23, 126, {15, 25, 40, 75, 150, 375}, {22, 40, 60, 100, 225, 500}, {6, 23, 0, 0, 0, 0}, 0, 0, 0},
    {nullptr, 24, 150, {2, 3, 7, 15, 30, 75}, {3, 5, 10, 22, 45, 100}, {24, 0, 0, 0, 0, 0}, 0, 0, 0},
    {nullptr, 25, 151, {10, 15, 25, 50, 100, 250}, {10, 15, 25, 50, 100, 250}, {25, 0, 0, 0, 0, 0}, 1, 50, 0},
    {nullptr, 26, 153, {10, 15, 25, 50, 100, 250}, {15, 22, 37, 75, 150, 375}, {26, 0, 0, 0, 0, 0}, 0, 0, 0},
    {nullptr, 27, 56, {10, 15, 25, 50, 100, 250}, {5, 7, 12, 25, 50, 125}, {27, 0, 0, 0, 0, 0}, 0, 0, 0},
    {nullptr, 28, 158, {12, 20, 40, 75, 150, 375}, {7, 12, 20, 37, 75, 180}, {28, 0, 0, 0, 0, 0}, 0, 0, 0},
    {nullptr, 29, 159, {5, 7, 12, 25, 50, 125}, {2, 3, 6, 12, 25, 70}, {29, 0, 0, 0, 0, 0}, 0, 0, 0},
    {nullptr, 30, 161, {10, 15, 25, 50, 100, 250}, {10, 15, 25, 50, 100, 250}, {30, 7, 0, 0, 0, 0}, 0, 0, 0},
    {nullptr, 31, 172, {10, 15, 25, 50, 100, 250}, {10, 15, 25, 50, 100, 250}, {31, 0, 0, 0, 0, 0}, 0, 0, 0},
    {nullptr, 32, 175, {7, 10, 18, 40, 75, 190}, {10, 15, 25, 50, 100, 250}, {32, 0, 0, 0, 0, 0}, 2, 75, 0},
    {nullptr, 33, 177, {10, 15, 25, 50, 100, 250}, {15, 22, 37, 75, 150, 375}, {22, 33, 0, 0, 0, 0}, 0, 0, 0},
    {nullptr, 34, 185, {15, 25, 40, 75, 150, 375}, {22, 40, 60, 100, 225, 500}, {34, 0, 0, 0, 0, 0}, 7, 100, 0},
    {nullptr, 35, 190, {10, 15, 25, 50, 100, 250}, {5, 7, 12, 25, 50, 125}, {35, 0, 0, 0, 0, 0}, 0, 0, 0},
    {nullptr, 36, 192, {12, 18, 30, 60, 125, 325}, {5, 7, 12, 25, 50, 125}, {36, 0, 0, 0, 0, 0}, 0, 0, 0},
    {nullptr, 37, 196, {15, 25, 40, 75, 150, 375}, {15, 25, 40, 75, 150, 375}, {37, 0, 0, 0, 0, 0}, 0, 0, 0},
    {nullptr, 38, 199, {20, 30, 50, 100, 200, 500}, {20, 30, 50, 100, 200, 500}, {9, 38, 21, 0, 0, 0}, 4, 100, 0},
    {nullptr, 39, 23, {4, 10, 20, 40, 80, 200}, {5, 10, 20, 50, 125, 500}, {3, 0, 0, 0, 0, 0}, 0, 0, 0},
};

// Armour: name, row, application, grade, ground-combat bonus, hit-point bonus %,
// cost %, strength.
const s_armor kArmor[NUM_ARMORS] = {
    {nullptr, 0, 0, 0, 0, -100, 0, 0},
    {nullptr, 1, 187, 1, 5, 0, 0, 0},
    {nullptr, 2, 191, 2, 10, 100, 0, 50},
    {nullptr, 3, 203, 3, 15, 300, 0, 100},
    {nullptr, 4, 117, 4, 20, 500, 0, 150},
    {nullptr, 5, 2, 5, 25, 700, 0, 200},
    {nullptr, 6, 201, 6, 30, 900, 0, 250},
};

// Weapons: name, description, row, application, category, shots, space, cost,
// property bits, damage, second damage pair, allowed modifications.
const s_weapon kWeapons[NUM_WEAPONS] = {
    {nullptr, nullptr, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x0000},
    {nullptr, nullptr, 1, 104, 0, 255, 10, 7, 4, 0, 6, 6, 6, 6, 0x008E},
    {nullptr, nullptr, 2, 78, 0, 255, 10, 10, 4, 0, 18, 18, 10, 10, 0x008A},
    {nullptr, nullptr, 3, 100, 0, 255, 10, 5, 0, 0, 1, 4, 1, 4, 0x00BE},
    {nullptr, nullptr, 4, 123, 0, 255, 15, 35, 0, 1, 10, 30, 5, 25, 0x0016},
    {nullptr, nullptr, 5, 70, 0, 255, 10, 6, 2, 0, 2, 6, 2, 6, 0x0116},
    {nullptr, nullptr, 6, 97, 0, 255, 30, 15, 8, 0, 2, 10, 2, 10, 0x0090},
    {nullptr, nullptr, 7, 79, 0, 255, 15, 12, 32, 0, 3, 15, 5, 15, 0x0012},
    {nullptr, nullptr, 8, 115, 0, 255, 10, 8, 16, 0, 3, 12, 3, 12, 0x0012},
    {nullptr, nullptr, 9, 127, 0, 255, 10, 10, 0, 0, 5, 20, 5, 20, 0x00D6},
    {nullptr, nullptr, 10, 54, 0, 255, 20, 25, 4, 0, 40, 40, 20, 20, 0x0082},
    {nullptr, nullptr, 11, 47, 0, 255, 30, 75, 80, 0, 50, 100, 10, 40, 0x0002},
    {nullptr, nullptr, 12, 137, 0, 255, 25, 15, 2, 2, 6, 30, 6, 24, 0x0012},
    {nullptr, nullptr, 13, 165, 5, 255, 50, 40, 0, 16, 4, 32, 5, 40, 0x0000},
    {nullptr, nullptr, 14, 121, 1, 5, 0, 0, 0, 0, 8, 8, 8, 8, 0x3E00},
    {nullptr, nullptr, 15, 106, 1, 5, 0, 0, 0, 0, 14, 14, 14, 14, 0x3E00},
    {nullptr, nullptr, 16, 149, 1, 5, 0, 0, 0, 0, 20, 20, 20, 20, 0x3E00},
    {nullptr, nullptr, 17, 202, 1, 5, 0, 0, 0, 0, 30, 30, 30, 30, 0x3E00},
    {nullptr, nullptr, 18, 12, 2, 2, 20, 15, 0, 0, 25, 25, 25, 25, 0x5500},
    {nullptr, nullptr, 19, 146, 2, 2, 30, 20, 0, 0, 40, 40, 40, 40, 0x4500},
    {nullptr, nullptr, 20, 139, 2, 2, 40, 75, 0, 8, 120, 120, 50, 50, 0x4520},
    {nullptr, nullptr, 21, 119, 3, 10, 5, 3, 0, 0, 3, 12, 3, 12, 0x0000},
    {nullptr, nullptr, 22, 71, 3, 10, 7, 5, 0, 0, 4, 24, 4, 24, 0x0000},
    {nullptr, nullptr, 23, 10, 3, 10, 7, 6, 0, 0, 5, 40, 5, 40, 0x0000},
    {nullptr, nullptr, 24, 118, 3, 10, 10, 9, 0, 0, 10, 60, 10, 60, 0x0000},
    {nullptr, nullptr, 25, 48, 3, 10, 5, 5, 128, 0, 10, 10, 10, 10, 0x0000},
    {nullptr, nullptr, 26, 28, 3, 10, 7, 8, 128, 0, 20, 20, 20, 20, 0x0000},
    {nullptr, nullptr, 27, 105, 0, 255, 50, 75, 2, 4, 100, 100, 25, 25, 0x0002},
    {nullptr, nullptr, 28, 17, 4, 1, 25, 10, 0, 0, 0, 0, 0, 0, 0x0000},
    {nullptr, nullptr, 29, 83, 4, 1, 80, 50, 0, 0, 0, 0, 4, 16, 0x0000},
    {nullptr, nullptr, 30, 31, 4, 1, 60, 30, 0, 0, 0, 0, 2, 7, 0x0000},
    {nullptr, nullptr, 31, 66, 4, 1, 30, 10, 0, 0, 6, 15, 1, 4, 0x0000},
    {nullptr, nullptr, 32, 171, 5, 255, 75, 75, 0, 0, 0, 0, 0, 0, 0x0000},
    {nullptr, nullptr, 33, 13, 5, 20, 20, 5, 0, 0, 0, 0, 0, 0, 0x0000},
    {nullptr, nullptr, 34, 80, 5, 255, 75, 50, 0, 0, 1, 4, 3, 8, 0x0000},
    {nullptr, nullptr, 35, 140, 5, 255, 40, 40, 0, 0, 5, 25, 4, 12, 0x0000},
    {nullptr, nullptr, 36, 148, 5, 255, 50, 30, 0, 0, 2, 24, 4, 20, 0x0000},
    {nullptr, nullptr, 37, 30, 5, 255, 150, 150, 0, 0, 6, 15, 100, 100, 0x0000},
    {nullptr, nullptr, 38, 174, 5, 255, 500, 500, 0, 0, 400, 400, 250, 250, 0x0000},
    {nullptr, nullptr, 39, 188, 5, 255, 30, 20, 0, 0, 0, 0, 0, 0, 0x0000},
    {nullptr, nullptr, 40, 0, 2, 1, 25, 20, 0, 4, 300, 300, 150, 150, 0x0002},
    {nullptr, nullptr, 41, 0, 0, 255, 10, 10, 0, 0, 5, 10, 5, 10, 0x00D6},
    {nullptr, nullptr, 42, 0, 0, 255, 60, 75, 16, 0, 40, 80, 50, 90, 0x0012},
    {nullptr, nullptr, 43, 0, 0, 255, 50, 75, 2, 4, 60, 60, 70, 70, 0x0002},
    {nullptr, nullptr, 44, 0, 5, 255, 250, 100, 0, 0, 10, 40, 10, 30, 0x0000},
    {nullptr, nullptr, 45, 0, 5, 255, 300, 100, 0, 0, 25, 50, 4, 12, 0x0000},
};

// Drives: name, row, application, space and cost by hull size, least and
// greatest combat speed by hull size, FTL speed.
const s_drive kDrives[NUM_DRIVES] = {
    {nullptr, 0, 0, {}, {}, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}, 0, 0},
    {nullptr, 1, 120, {}, {}, {10, 8, 6, 5, 4, 3}, {20, 18, 16, 15, 14, 13}, 2, 0},
    {nullptr, 2, 72, {}, {}, {12, 10, 8, 7, 6, 5}, {22, 20, 18, 17, 16, 15}, 3, 0},
    {nullptr, 3, 96, {}, {}, {14, 12, 10, 9, 8, 7}, {24, 22, 20, 19, 18, 17}, 4, 0},
    {nullptr, 4, 11, {}, {}, {16, 14, 12, 11, 10, 9}, {26, 24, 22, 21, 20, 19}, 5, 0},
    {nullptr, 5, 88, {}, {}, {18, 16, 14, 13, 12, 11}, {28, 26, 24, 23, 22, 21}, 6, 0},
    {nullptr, 6, 95, {}, {}, {20, 18, 16, 15, 14, 13}, {30, 28, 26, 25, 24, 23}, 7, 0},
};

// Hulls: cost, space, combat byte, armour hits, structure, computer, drive and
// shield hits, beam, missile, special and bomb mounts, defence bonus,
// strategic structure; name, description.
const s_hull kHulls[NUM_HULLS] = {
    {20, 25, 5, 4, 4, 1, 2, 1, 1, 0, 0, 0, 50, 4, nullptr, nullptr},
    {70, 60, 8, 10, 10, 2, 5, 2, 2, 0, 0, 0, 40, 15, nullptr, nullptr},
    {250, 120, 12, 30, 30, 5, 10, 6, 2, 1, 0, 2, 30, 25, nullptr, nullptr},
    {600, 250, 20, 50, 50, 7, 15, 7, 4, 2, 1, 5, 25, 40, nullptr, nullptr},
    {1500, 500, 30, 80, 80, 10, 20, 10, 6, 4, 3, 10, 20, 80, nullptr, nullptr},
    {4000, 1200, 50, 150, 150, 20, 40, 20, 10, 10, 5, 25, 15, 300, nullptr, nullptr},
    {400, 300, 20, 60, 60, 10, 0, 15, 3, 3, 0, 0, -10, 100, nullptr, nullptr},
    {1000, 600, 40, 90, 90, 15, 0, 20, 6, 6, 0, 0, -10, 200, nullptr, nullptr},
    {2500, 1200, 80, 120, 120, 20, 0, 30, 10, 10, 0, 0, -10, 500, nullptr, nullptr},
};

// Shields: name, row, application, space and cost by hull size, strength,
// reserved, rating.
const s_shield kShields[NUM_SHIELDS] = {
    {nullptr, 0, 0, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}, 0, {}, 0},
    {nullptr, 1, 33, {5, 10, 20, 50, 100, 200}, {3, 5, 10, 25, 50, 100}, 1, {}, 50},
    {nullptr, 2, 34, {5, 10, 20, 50, 100, 200}, {3, 5, 10, 25, 50, 100}, 3, {}, 100},
    {nullptr, 3, 35, {5, 10, 20, 50, 100, 200}, {3, 5, 10, 25, 50, 100}, 5, {}, 150},
    {nullptr, 4, 36, {5, 10, 20, 50, 100, 200}, {3, 5, 10, 25, 50, 100}, 7, {}, 200},
    {nullptr, 5, 37, {5, 10, 20, 50, 100, 200}, {3, 5, 10, 25, 50, 100}, 10, {}, 250},
};

// Weapon modifications: name, description, row, minimum miniaturization level,
// cost %, space %, flag.
const s_weapon_mod kWeaponMods[NUM_WEAPON_MODS] = {
    {nullptr, nullptr, 0, 0, 0, 0, 0},       {nullptr, nullptr, 1, 0, 100, 100, 1},
    {nullptr, nullptr, 2, 0, -50, -50, 1},   {nullptr, nullptr, 3, 1, 50, 50, 0},
    {nullptr, nullptr, 4, 1, 50, 50, 0},     {nullptr, nullptr, 5, 1, 25, 25, 0},
    {nullptr, nullptr, 6, 1, 50, 50, 0},     {nullptr, nullptr, 7, 2, 50, 50, 0},
    {nullptr, nullptr, 8, 2, 100, 100, 0},   {nullptr, nullptr, 9, 2, 100, 100, 0},
    {nullptr, nullptr, 10, 1, 25, 25, 0},    {nullptr, nullptr, 11, 1, 25, 25, 0},
    {nullptr, nullptr, 12, 1, 25, 25, 0},    {nullptr, nullptr, 13, 0, 300, 300, 0},
    {nullptr, nullptr, 14, 1, 50, 50, 0},
};

// Computers: name, row, application, cost by hull size, attack bonus.
const s_computer kComputers[NUM_COMPUTERS] = {
    {nullptr, 0, 0, {0, 0, 0, 0, 0, 0}, 0},
    {nullptr, 1, 58, {5, 15, 50, 125, 300, 800}, 25},
    {nullptr, 2, 122, {5, 15, 50, 125, 300, 800}, 50},
    {nullptr, 3, 143, {5, 15, 50, 125, 300, 800}, 75},
    {nullptr, 4, 44, {5, 15, 50, 125, 300, 800}, 100},
    {nullptr, 5, 110, {5, 15, 50, 125, 300, 800}, 125},
};

// Ground units: name, row, three values (only the names are read).
const s_unit kUnits[NUM_UNITS] = {
    {nullptr, 0, {0, 0, 0}},
    {nullptr, 1, {40, 1, 1}},
    {nullptr, 2, {100, 2, 2}},
    {nullptr, 3, {100, 2, 2}},
};

// Fuel cells: name, row, application, range in parsecs.
const s_fuel kFuel[NUM_FUELS] = {
    {nullptr, 0, 0, 0},    {nullptr, 1, 167, 4},  {nullptr, 2, 51, 6},
    {nullptr, 3, 98, 9},   {nullptr, 4, 194, 12}, {nullptr, 5, 184, 255},
};

// clang-format on

}  // namespace

// Ground-combat and planet tables: application, bonus.
s_ground_row rifles[NUM_RIFLES] = {{0, 0}, {145, 0}, {101, 5}, {73, 10}, {128, 20}, {138, 30}};
// Row 0 of each ground table is {0, 0}, with no application and no bonus. personal_shields has one
// real row: application 124, bonus 20. The rifle rows above climb 0, 5, 10, 20, 30 over rows 1 to
// 5.
s_ground_row personal_shields[NUM_PERSONAL_SHIELDS] = {{0, 0}, {124, 20}};
// Planetary shield bonuses climb 5, 10, 20 over rows 1 to 3. These three ground tables aren't
// const, and Reset_Tech_Tables doesn't copy them from a pristine table. So any change made to them
// at run time outlives a reset.
s_ground_row planetary_shields[NUM_PLANETARY_SHIELDS] = {{0, 0}, {134, 5}, {130, 10}, {129, 20}};

// These are the eight fields whose previous field in kFields is 0. Following the next column from
// each one walks its research line until next is 0. For example, from 22: 22, 9, 2, 47, 53, 50,
// 48, 80, end. The costs along that walk are 50, 250, 650, 1150, 2000, 4500, 10000, 15000. The
// array is const, so Reset_Tech_Tables leaves it alone.
const std::int16_t research_line_starts[NUM_RESEARCH_LINES] = {7, 10, 18, 22, 28, 29, 55, 57};

// Working copy of kFields. In kFields every name is null and every application slot is zero, so
// after program start or a reset both stay that way until Init_Tech fills them. Each row's cost
// equals Field_Level_Cost of that row's own level; for example, field 34 at level 7 costs 900. A
// level or cost changed in one place must be changed in the other.
s_tech_field technology_fields[NUM_TECH_FIELDS];
// Row n of kApplications carries n as its row. Several rows share a field; field 24 holds rows 6,
// 7 and 8. Rows 0, 32, 145 and 166 name field 0 with weight 0. Row 125 names field -1, so indexing
// technology_fields by an application's field has to allow for -1. The weight follows the field's
// level: row 1 sits in field 49 (level 14) and weighs 32, which is 2×14+4.
s_tech_app technology_applications[NUM_TECH_APPLICATIONS];
// Working copy of kBuildings. Example row: building 3 uses application 15, costs 1000, has upkeep
// 5 and class 7. Names start null. Building_Text turns a null name, or an index outside
// 0..NUM_BUILDINGS-1, into an empty string, so a building reads as "" until its name is filled in.
s_building buildings[NUM_BUILDINGS];
// Each special's space and cost arrays hold six entries, one per hull size. Row 4's space is
// negative throughout (-12 down to -600), so a sum of special space can shrink when it is fitted.
// Exclusive lists name one another in groups. Rows 9, 21 and 38 each list 9, 21 and 38. Rows 17
// and 18 list 17 and 18. Rows 13, 20 and 30 each list 7, while row 7 lists 7, 13, 20 and 30. Rows
// 3 and 39 share application 23, and both list 3.
s_special specials[NUM_SPECIALS];
// In the armour rows, grade equals the row. Ground bonus rises 5 per grade. Hit-point bonus runs
// 0, 100, 300, 500, 700, 900 over rows 1 to 6, and strength runs 0 to 250 in steps of 50. Example:
// row 3 gives +15 ground, +300% hits and strength 100. Row 0 alone carries -100% hit points, and
// cost % is 0 in every row.
s_armor armor[NUM_ARMORS];
// Every real shield row has the same space and cost per hull size. Only strength (1, 3, 5, 7, 10)
// and rating (50 to 250 in steps of 50) grow. The empty braces leave the reserved member zero.
s_shield shields[NUM_SHIELDS];
// Rows up to LAST_EMPIRE_WEAPON (39) belong to the empires, and each of rows 1 to 39 names an
// application. Rows 40 to 45 belong to the monsters, and all of them have application 0. Damage
// pairs are sometimes equal (row 2: 18, 18 then 10, 10) and sometimes differ (row 4: 10, 30 then
// 5, 25).
s_weapon weapons[NUM_WEAPONS];
// In each modification row, cost % and space % are equal. Example: row 2 holds -50 for both, and
// row 13 holds 300. Only rows 1 and 2 carry flag 1, and both need miniaturization level 0.
s_weapon_mod weapon_modifications[NUM_WEAPON_MODS];
// All five real computer rows share one cost per hull size, from 5 up to 800. Only the attack
// bonus differs, at 25 per row, so row 4 gives 100.
s_computer computers[NUM_COMPUTERS];
// The empty braces leave drive space and cost zero in every row. At each hull size, greatest
// combat speed is least speed plus 10, and both rise by 2 per row. FTL speed is row plus 1.
// Example: row 3 at the first hull size moves 14 to 24 and has FTL 4.
s_drive drives[NUM_DRIVES];
s_unit units[NUM_UNITS];
// Fuel ranges grow 4, 6, 9, 12, then jump to 255 in row 5. Each real row names its own
// application: 167, 51, 98, 194, 184.
s_fuel fuel[NUM_FUELS];
// kHulls initializes nine rows, and Hull_Row clamps its index into the table: Hull_Row(12) reads
// the last row and Hull_Row(-1) reads row 0. Rows 6 to 8 have no drive hits and a defence bonus of
// -10. Rows 0 to 5 have bonuses from 50 down to 15. Names and descriptions start null.
s_hull hull_data[NUM_HULLS];

// Maps a field level to its research cost through a fixed ladder. Every row of kFields stores
// exactly this value for its level; for example, field 40 at level 16 holds 10000. Field 0 at
// level 0 holds 0, matching the default case.
std::int32_t Field_Level_Cost(int level) {
  switch (level) {
    case 1:
      return 50;
    case 2:
      return 80;
    case 3:
      return 150;
    case 4:
      return 250;
    case 5:
      return 400;
    case 6:
      return 650;
    case 7:
      return 900;
    case 8:
      return 1150;
    case 9:
      return 1500;
    case 10:
      return 2000;
    case 11:
      return 2750;
    case 12:
      return 3500;
    case 13:
      return 4500;
    case 14:
      return 6000;
    case 15:
      return 7500;
    case 16:
      return 10000;
    // Levels 17, 18 and 22 share the top cost. Levels 19 to 21 are not listed and fall to the
    // default.
    case 17:
    case 18:
    case 22:
      return 15000;
    // Level 0, negative levels, 19 to 21, and anything above 22 all cost 0.
    default:
      return 0;
  }
}

namespace {

// Copies a pristine table into its working copy, one element at a time by assignment. Both
// parameters share T and N, so a working copy whose type or length differs from its source won't
// compile. Pointer members such as names are copied as pointers.
template <typename T, std::size_t N>
void Restore(T (&dst)[N], const T (&src)[N]) {
  // Assigning whole elements also replaces any names, slots or types set since start-up with the
  // pristine values, which are null or zero.
  for (std::size_t i = 0; i < N; ++i) dst[i] = src[i];
}

// Overwrites all thirteen working copies from their pristine tables. It runs once from tables_init
// at program start and is also handed to the reset registration below. Each call reads a different
// const table and writes a different working array, so their order doesn't matter.
void Reset_Tech_Tables() {
  // Brings back null names and zeroed application slots for every field.
  Restore(technology_fields, kFields);
  // Application types return to 0 until Init_Tech sets them again.
  Restore(technology_applications, kApplications);
  // Building names return to null, so Building_Text yields "" for each building until they are
  // filled in.
  Restore(buildings, kBuildings);
  Restore(specials, kSpecials);
  Restore(armor, kArmor);
  Restore(shields, kShields);
  Restore(weapons, kWeapons);
  Restore(weapon_modifications, kWeaponMods);
  Restore(computers, kComputers);
  Restore(drives, kDrives);
  Restore(units, kUnits);
  Restore(fuel, kFuel);
  // Hulls hold their names last in the row, so the pristine null names come back here too.
  Restore(hull_data, kHulls);
}

// The working copies hold the compiled values from program start.
struct Tables_Init {
  // Runs during this file's dynamic initialization. The const tables are aggregates with constant
  // initializers, so they are already filled when this copy happens.
  Tables_Init() { Reset_Tech_Tables(); }
} tables_init;

// Passes the name techdata and Reset_Tech_Tables to Module_Reset_Registration. When
// Reset_Tech_Tables runs through it, whatever start-up filled in (names, field slots, application
// types) returns to null or zero.
Module_Reset_Registration techdata_reset("techdata", Reset_Tech_Tables);

}  // namespace
