// A program that uses the stand-in as a tool does, run by ctest to see how it
// ends. Modes:
//   no-reset     makes a scene (meshes, blocks, layers, materials) and leaves
//                main without Reset: the stand-in destroys the objects at exit,
//                newest first, and three witnesses made first, halfway and
//                last say on stderr that they went ("gone: " and their name);
//                after the third, "teardown complete".
//   null-object  makes four maps and gives a setter a null object, uncaught:
//                the program must stop there with the error's text.
#include <hostsim/hostsim.h>
#include <hostsim/layers.h>
#include <hostsim/objects.h>
#include <hostsim/scene.h>
#include <hostsim/trimesh.h>

#include <windows.h>

#include <cstdio>
#include <cstring>

namespace {

// Written straight to the handle: at exit the C runtime's streams may be gone.
void Say(const char* text)
{
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_ERROR_HANDLE), text, static_cast<DWORD>(std::strlen(text)), &written, nullptr);
}

class Witness : public Texmap {
public:
    explicit Witness(const char* name) : name_(name) {}
    ~Witness() override
    {
        Say("gone: ");
        Say(name_);
        Say("\n");
        if (++gone_ == 3)
            Say("teardown complete\n");
    }

private:
    const char* name_;
    static inline int gone_ = 0;
};

int SceneWithoutReset()
{
    hostsim::Make<Witness>("made first");
    for (int i = 0; i < 2000; ++i) {
        if (i == 1000)
            hostsim::Make<Witness>("made halfway");
        Mtl* mtl = hostsim::MakeClass<Mtl>(L"Standard");
        hostsim::Block(mtl).Float(L"glossiness", 0.5f);
        hostsim::SetSubTexmaps(mtl, {hostsim::Make<Texmap>()});
        INode* node = hostsim::MakeNode(L"Box");
        hostsim::SetMtl(node, mtl);
        hostsim::SetObjectRef(node, hostsim::MakeTriObject(3, {{0, 1, 2, 0}}));
        if (i % 100 == 0)
            hostsim::MakeLayer({L"Layer"});
    }
    hostsim::Make<Witness>("made last");
    Say("leaving main\n");
    return 0;
}

int NullObject()
{
    Texmap* maps[4];
    for (Texmap*& map : maps)
        map = hostsim::Make<Texmap>();
    hostsim::SetSubTexmaps(maps[0], {maps[1], maps[2], maps[3]});
    hostsim::SetSubTexmaps(nullptr, {});
    Say("went on after a null object\n");
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && std::strcmp(argv[1], "no-reset") == 0)
        return SceneWithoutReset();
    if (argc == 2 && std::strcmp(argv[1], "null-object") == 0)
        return NullObject();
    std::fprintf(stderr, "usage: standin_exit_probe no-reset|null-object\n");
    return 2;
}
