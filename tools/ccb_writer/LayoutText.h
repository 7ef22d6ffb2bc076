#pragma once
#include <string>

#include "tools/ccb_writer/CCBWriter.h"

// The readable description of a layout that the writer compiles. Words are separated by blanks,
// "#" starts a comment, texts with blanks go in double quotes (\" and \\ inside):
//
//   version 3                                  # optional; 3 is the reader's
//   sequence 0 "Default Timeline" 2.0 chain 1  # id, name, duration, chained id (optional)
//   autoplay 0
//   node CCLayer root panel {                  # class; "root NAME" or "owner NAME" assigns
//                                              # ("assign KIND NAME" for any other kind)
//     size contentSize 100 50 0                # type, name, the type's fields in order
//     check isTouchEnabled 1 platform=1        # platform=N: read, applied only for 0
//     extra float speed 2.5                    # an extra property
//     timeline 0 {
//       animate byte opacity {
//         key 0 1 255                          # time, easing, [option for 2..7], value
//         key 1.5 3 2.0 0
//       }
//     }
//     node CCSprite { spriteFrame displayFrame "" "frame.png" }
//   }
//
// Types go by name (propertyTypeName) or by number; a number of 27 or more writes a property
// without value, as no reader expects. Exactly one root node.
namespace ccbwriter {

// Throws WriteError naming the line of the first fault.
Layout parseLayoutText(const std::string& text);
// The ".ccbi" bytes of the description.
std::string compileLayoutText(const std::string& text);

}  // namespace ccbwriter
