#pragma once
#include "game/foundation/IFS.h"
#include "game/foundation/f_singleton.h"

// The file system over the application's resources: paths are resource paths, resolved through
// the file utilities' alias table to a full path under the resource directory (or the bundle's
// root). One instance, built on first use and kept until exit.
class f_std_fs : public IFS, public f_singleton<f_std_fs, static_instance_policy> {
public:
    int64_t read(void* buffer, const char* path) override;
};
