/*
 * Hands the arguments, less the program name, to RunBundleTool.
 */
#include "tools/bundle/BundleTool.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return bc::RunBundleTool(args, std::cout, std::cerr);
}
