// Run by the build over the project's sources: names every include that runs against the layers, and
// fails the build when there is one.
#include "tools/IncludeLayers.h"

#include <iostream>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: check_layers SOURCE-FOLDER\n";
        return 2;
    }
    const std::vector<WrongWayInclude> wrong = wrongWayIncludes(argv[1]);
    for (const WrongWayInclude& include : wrong) {
        std::cerr << describe(include) << '\n';
    }
    return wrong.empty() ? 0 : 1;
}
