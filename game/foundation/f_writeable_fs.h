#pragma once
#include "game/foundation/IFS.h"
#include "game/foundation/f_singleton.h"

// The file system over the writable directory: paths are names relative to it, taken as they
// are (the resource alias table does not apply). A parse of a downloaded file holds one for its
// duration; the newest object is the singleton instance and each destruction clears it.
class f_writeable_fs : public IFS, public f_singleton<f_writeable_fs, static_instance_policy> {
public:
    int64_t read(void* buffer, const char* path) override;
};
