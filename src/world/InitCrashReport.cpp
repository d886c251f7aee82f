/*
 * Throws a standard exception that ends the process unless a caller up the stack catches it.
 */
#include "world/InitCrashReport.h"

#include <stdexcept>

void InitCrashReport::CrashTest() {
    throw std::runtime_error("null reference");
}
