# Writes OUTPUT, the build's identity for the game (platform/core/BuildInfo): the project's
# VERSION, the sources' `git describe` (empty outside a git checkout), the COMPILER and the
# BUILD_TYPE. Run on every build, it touches the file only when a value changes.
execute_process(COMMAND git describe --tags --always --dirty
                WORKING_DIRECTORY ${SOURCE_DIR}
                OUTPUT_VARIABLE commit
                OUTPUT_STRIP_TRAILING_WHITESPACE
                RESULT_VARIABLE status
                ERROR_QUIET)
if(NOT status EQUAL 0)
  set(commit "")
endif()
if(NOT BUILD_TYPE)
  set(BUILD_TYPE "none")
endif()
# The one-line form: "0.1.0+ce49e7d (GNU 12.2.0, Release)"; the "+commit" only when known.
set(summary "${VERSION}")
if(commit)
  string(APPEND summary "+${commit}")
endif()
string(APPEND summary " (${COMPILER}, ${BUILD_TYPE})")
file(CONFIGURE OUTPUT ${OUTPUT} CONTENT "#define NIGHTFALL_VERSION \"${VERSION}\"
#define NIGHTFALL_COMMIT \"${commit}\"
#define NIGHTFALL_COMPILER \"${COMPILER}\"
#define NIGHTFALL_BUILD_TYPE \"${BUILD_TYPE}\"
#define NIGHTFALL_BUILD_SUMMARY \"${summary}\"
")
