# Writes OUTPUT with the sources' `git describe` as NIGHTFALL_BUILD_VERSION; run on every
# build, it touches the file only when the version changes.
execute_process(COMMAND git describe --tags --always --dirty
                WORKING_DIRECTORY ${SOURCE_DIR}
                OUTPUT_VARIABLE version
                OUTPUT_STRIP_TRAILING_WHITESPACE
                ERROR_QUIET)
if(NOT version)
  set(version "unknown")
endif()
file(CONFIGURE OUTPUT ${OUTPUT} CONTENT "#define NIGHTFALL_BUILD_VERSION \"${version}\"\n")
