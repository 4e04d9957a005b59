#pragma once

#include <cstdint>
#include <string>

// What the save loop writes, shared by the loop and the test that reads its files back.

// The bundle the loop pretends to run from, and so the name of its preferences file.
inline constexpr const char* kSaveLoopExecutable =
    "/opt/PointerOdometer.app/Contents/MacOS/PointerOdometer";
inline constexpr const char* kPreferencesFileName = "PointerOdometer";

// The values of save `save` in run `run`. Each value follows from the two numbers, and their
// lengths change as the saves go on, so a file that mixes two saves matches neither.
struct SavedValues {
    std::int64_t left;
    std::int64_t top;
    bool meters;
    std::int64_t width;
    std::int64_t height;
    std::int64_t distance;
    std::string resetDay;
    bool checkForUpdate;
};

inline SavedValues savedValues(std::int64_t run, std::int64_t save) {
    return {save % 1920,
            save % 1080,
            save % 2 == 0,
            20 + save % 50,
            10 + save % 40,
            1000 + 7 * save,
            "( run " + std::to_string(run) + " save " + std::to_string(save) + " )",
            save % 3 == 0};
}
