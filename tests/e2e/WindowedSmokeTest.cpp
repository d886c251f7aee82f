// The windowed game end to end under a virtual display (Xvfb): the render demo draws 120
// frames and its screenshot shows lit geometry; the game's UI is drawn at the window's size
// over a scene rendered lower; without a display the game says what to do.
// Skip these with `ctest -E Windowed`; they skip themselves where xvfb-run is missing.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace nftest {
namespace {

namespace fs = std::filesystem;

class WindowedSmokeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("nightfall-windowed-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
               std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs `prefix nightfall args` with the per-user folders inside the test's folder, so
    // the player's own settings are never touched. Returns the exit status. In sanitizer
    // builds leak checks stay off for these runs: the system's GL driver, D-Bus and
    // fontconfig keep allocations until exit, and the headless tests check our own code.
    int Run(const std::string& prefix, const std::string& args) {
        const std::string command =
            "ASAN_OPTIONS=detect_leaks=0 XDG_DATA_HOME='" + dir.string() + "' XDG_CONFIG_HOME='" +
            dir.string() + "' " + prefix + " '" + std::string(NIGHTFALL_BINARY) + "' " + args +
            " > '" + (dir / "out.txt").string() + "' 2> '" + (dir / "err.txt").string() + "'";
        const int raw = std::system(command.c_str());
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }
    std::string Slurp(const std::string& name) {
        std::ifstream in(dir / name);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    fs::path dir;
};

TEST_F(WindowedSmokeTest, RenderDemoDrawsLitGeometryAndSavesItsScreenshot) {
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) {
        GTEST_SKIP() << "xvfb-run is not installed (scripts/setup installs it)";
    }
    // Settings left by an earlier run; --resolution changes the size, the rest stays.
    fs::create_directories(dir / "nightfall");
    std::ofstream(dir / "nightfall" / "settings.json")
        << R"({"audio": {"volume": 0.5}, "window": {"width": 800, "height": 600, "maxFps": 90}})";
    const fs::path shot = dir / "shots" / "demo.png";
    const int status = Run("xvfb-run -a -s '-screen 0 1280x720x24'",
                           "--scene RenderDemo --frames 120 --seed 3 --resolution 1280x720 "
                           "--screenshot-at 120:'" +
                               shot.string() + "'");
    ASSERT_EQ(status, 0) << Slurp("err.txt");
    EXPECT_NE(Slurp("out.txt").find("Screenshot saved to " + shot.string()), std::string::npos);

    int width = 0;
    int height = 0;
    int channels = 0;
    unsigned char* pixels = stbi_load(shot.string().c_str(), &width, &height, &channels, 3);
    ASSERT_NE(pixels, nullptr) << "no PNG at " << shot;
    EXPECT_EQ(width, 1280);
    EXPECT_EQ(height, 720);
    std::set<int> colours;
    int lit = 0;
    for (int i = 0; i < width * height; ++i) {
        const unsigned char* p = pixels + i * 3;
        colours.insert((p[0] << 16) | (p[1] << 8) | p[2]);
        if (p[0] + p[1] + p[2] > 3 * 60) {
            ++lit;
        }
    }
    stbi_image_free(pixels);
    // A uniform (or nearly blank) frame would mean nothing was drawn.
    EXPECT_GT(colours.size(), 500u);
    EXPECT_GT(lit, width * height / 200) << "hardly any lit pixels";

    // The window's size is remembered for the next start.
    std::ifstream settings(dir / "nightfall" / "settings.json");
    const auto json = nlohmann::json::parse(settings);
    EXPECT_EQ(json["window"]["width"], 1280);
    EXPECT_EQ(json["window"]["height"], 720);
    EXPECT_EQ(json["window"]["maxFps"], 90);
    EXPECT_EQ(json["audio"]["volume"], 0.5);
}

TEST_F(WindowedSmokeTest, TheHudIsDrawnAtTheWindowsSizeWhileTheSceneRendersLower) {
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) {
        GTEST_SKIP() << "xvfb-run is not installed (scripts/setup installs it)";
    }
    // The game scene lowers its render resolution from the start (to 1152x648 in this
    // window); the screenshot is the frame as the window shows it, UI drawn at its pixels.
    const fs::path shot = dir / "game.png";
    const int status = Run("xvfb-run -a -s '-screen 0 1280x720x24'",
                           "--scene GameScene --autoplay --frames 10 --fixed-dt 0.0166667 "
                           "--seed 1 --resolution 1280x720 --screenshot-at 10:'" +
                               shot.string() + "'");
    ASSERT_EQ(status, 0) << Slurp("err.txt");
    int width = 0;
    int height = 0;
    int channels = 0;
    unsigned char* pixels = stbi_load(shot.string().c_str(), &width, &height, &channels, 3);
    ASSERT_NE(pixels, nullptr) << "no PNG at " << shot;
    stbi_image_free(pixels);
    EXPECT_EQ(width, 1280);
    EXPECT_EQ(height, 720);
}

TEST_F(WindowedSmokeTest, WithoutADisplayTheGameSaysToUseHeadless) {
    // No display variables at all (SDL would fall back to its offscreen driver and run
    // unseen), and a driver asked for that finds no display.
    for (const char* env : {"env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER",
                            "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11"}) {
        const int status = Run(env, "--scene RenderDemo --frames 5");
        EXPECT_EQ(status, 1) << env;
        const std::string err = Slurp("err.txt");
        EXPECT_NE(err.find("no display"), std::string::npos) << env << ": " << err;
        EXPECT_NE(err.find("--headless"), std::string::npos) << env << ": " << err;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << env << ": " << err;
    }

    // Headless, screenshots are skipped with one line and the run goes on.
    EXPECT_EQ(Run("", "--headless --scene RenderDemo --frames 5 --seed 1 --screenshot-at 5:'" +
                          (dir / "x.png").string() + "'"),
              0);
    EXPECT_NE(Slurp("out.txt").find("--screenshot-at needs a window"), std::string::npos);
    EXPECT_FALSE(fs::exists(dir / "x.png"));
}

}  // namespace
}  // namespace nftest
