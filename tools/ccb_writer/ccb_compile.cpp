// Compiles the readable description of a layout into a ".ccbi" file:
//   ccb_compile DESCRIPTION OUTPUT
#include <fstream>
#include <iostream>
#include <sstream>

#include "tools/ccb_writer/LayoutText.h"

// Exit status is 2 for a wrong argument count, 1 when reading, compiling or writing fails, and 0
// on success.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: ccb_compile DESCRIPTION OUTPUT\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << "ccb_compile: cannot read " << argv[1] << "\n";
        return 1;
    }
    std::ostringstream text;
    text << in.rdbuf();
    try {
        // Compiling finishes before the output is opened, so a WriteError leaves an existing
        // output file as it was.
        const std::string bytes = ccbwriter::compileLayoutText(text.str());
        std::ofstream out(argv[2], std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Flushing here brings a failed open or write to light while it can still be reported.
        if (!out.flush()) {
            std::cerr << "ccb_compile: cannot write " << argv[2] << "\n";
            return 1;
        }
    } catch (const ccbwriter::WriteError& error) {
        std::cerr << "ccb_compile: " << argv[1] << ": " << error.what() << "\n";
        return 1;
    }
    return 0;
}
