/*
 * Passes the arguments after the program name to RunCommand and exits with its result.
 */
#include <iostream>
#include <string>
#include <vector>

#include "tools/Commands.h"

int main(int argc, char** argv)
{
    return RunCommand(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
