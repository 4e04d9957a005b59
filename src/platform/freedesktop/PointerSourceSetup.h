#pragma once

#include "platform/PointerSource.h"

#include <filesystem>
#include <memory>

namespace platform {

struct ChosenPointerSource {
    // Null where the session gives no source.
    std::unique_ptr<PointerSource> source;
    PointerAccess access = PointerAccess::NotInThisSession;
};

// Chooses the pointer source for this session from its environment.
ChosenPointerSource ChoosePointerSource(const std::filesystem::path& resourcesFolder);

} // namespace platform
