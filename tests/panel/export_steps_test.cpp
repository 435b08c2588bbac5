// The status lines of the V-Ray and texture steps of Export && Send.
#include "export_send_fixture.h"

namespace fs = std::filesystem;

namespace {

// One row: a change to the arranged scene, and the status lines expected from it; vrayLines stays
// empty when the V-Ray step adds no line of its own.
struct StepCase {
    const char* label;
    std::function<void()> arrange;
    std::vector<std::string> vrayLines;  // between the V-Ray check and the names step
    std::string texturesLine;
};

TEST_F(ExportSendTest, VRayAndTextureStepsReportWhatTheyDid)
{
    // Builds a scene change that turns conversion on through the environment variable and gives
    // the conversion script the answer passed in; Arrange and TearDown clear the variable again.
    const auto vrayAnswer = [](hostsim::ScriptAnswer answer) {
        return [answer] {
            SetEnvironmentVariableW(L"ZENTROVA_VRAY_CONVERT", L"1");
            hostsim::OnScript(hostsim::Match::Exact, VRayToCoronaScript(), answer);
        };
    };
    // Builds a scene change that gives the wood material present + missing bitmaps, writing only
    // the first `present` files: textures(3, 2) writes map0 to map2 and leaves map3 and map4
    // absent.
    const auto textures = [this](int present, int missing) {
        return [this, present, missing] {
            std::vector<Texmap*> maps;
            for (int i = 0; i < present + missing; ++i) {
                const fs::path file = folder / (L"map" + std::to_wstring(i) + L".png");
                if (i < present)
                    std::ofstream(file, std::ios::binary) << "png";
                Texmap* map = hostsim::MakeClass<Texmap>(L"CoronaBitmap");
                hostsim::Block(map).Text(L"fileName", file.wstring().c_str());
                maps.push_back(map);
            }
            hostsim::SetSubTexmaps(wood, maps);
        };
    };
    const StepCase cases[] = {
        {"conversion switched off", [] {}, {}, "55|Textures: 0"},
        {"switched on, no answer", vrayAnswer(hostsim::ScriptAnswer::Of(hostsim::ScriptAnswer::Failure)), {},
         "55|Textures: 0"},
        {"no V-Ray material", vrayAnswer(hostsim::ScriptAnswer::Str(L"NONE")), {}, "55|Textures: 0"},
        {"error without a reason", vrayAnswer(hostsim::ScriptAnswer::Str(L"ERROR:")), {}, "55|Textures: 0"},
        {"converted", vrayAnswer(hostsim::ScriptAnswer::Str(L"CONVERTED:3")), {"17|V-Ray converted: 3 objects"},
         "55|Textures: 0"},
        {"all textures found", textures(2, 0), {}, "55|Textures: 2"},
        {"missing textures counted, not named", textures(3, 2), {}, "55|Textures: 3  (2 missing)"},
    };
    int row = 0;
    for (const StepCase& c : cases) {
        // Each case gets its own Exchange Folder, such as "exchange1" or "exchange2", so it never
        // sees job folders from an earlier case.
        Arrange(L"exchange" + std::to_wstring(++row));
        c.arrange();
        Click(IDC_EXPORT_SEND);

        std::vector<std::string> expected = {"8|Preparing job folder...", "12|Baking MultiTexture vertex colors...",
                                             "15|Checking for V-Ray materials..."};
        expected.insert(expected.end(), c.vrayLines.begin(), c.vrayLines.end());
        for (const char* line : {"20|Deduplicating material names...", "25|Exporting FBX...", "40|Collecting textures..."})
            expected.push_back(line);
        expected.push_back(c.texturesLine);
        // Only the first expected.size() lines are compared, so lines after the textures count do
        // not matter; a click that stopped early gives a shorter list and fails the comparison.
        const std::vector<std::string> seen(statuses.begin(),
                                            statuses.begin() + static_cast<std::ptrdiff_t>(
                                                                   std::min(statuses.size(), expected.size())));
        EXPECT_EQ(seen, expected) << c.label << ": status lines";
        EXPECT_TRUE(boxes.empty()) << c.label << ": no box";
    }
}

}  // namespace
