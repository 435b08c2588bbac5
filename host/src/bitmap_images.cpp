// The Bitmap map's loaded image and UV generator. The image's storage and the
// generator's values live in classes private to the stand-in.
#include "world.h"

#include "hostsim/bitmap_images.h"

#include <memory>

using hostsim::StateOf;

namespace {

// Holds only the gamma that LoadImage passed in; BitmapStorage::Gamma reads it back through a
// downcast.
class SimBitmapStorage : public BitmapStorage {
public:
    explicit SimBitmapStorage(float g) : gamma(g) {}
    float gamma;
};

// Owns its storage through a unique_ptr, so destroying the image frees the storage. An image
// loaded without storage makes Bitmap::Storage return null.
class SimBitmap : public Bitmap {
public:
    std::unique_ptr<SimBitmapStorage> storage;
};

// Answers every StdUVGen getter from one fixed UVGenValues set, so the result never depends on the
// time passed in; the time is only recorded.
class SimUVGen : public StdUVGen {
public:
    explicit SimUVGen(const hostsim::UVGenValues& v) : values(v) {}

    float GetUOffs(TimeValue t) override { return At(t, values.uOffset); }
    float GetVOffs(TimeValue t) override { return At(t, values.vOffset); }
    float GetUScl(TimeValue t) override { return At(t, values.uTiling); }
    float GetVScl(TimeValue t) override { return At(t, values.vTiling); }
    float GetUAng(TimeValue t) override { return At(t, values.uAngle); }
    float GetVAng(TimeValue t) override { return At(t, values.vAngle); }
    float GetWAng(TimeValue t) override { return At(t, values.wAngle); }
    int GetTextureTiling() override { return values.tilingFlags; }
    int GetMapChannel() override { return values.mapChannel; }
    BOOL GetUseRealWorldScale() override { return values.realWorldScale ? TRUE : FALSE; }

    hostsim::UVGenValues values;
    // Times passed to the seven float getters, in call order, gathered only while recording. The
    // int and BOOL getters add nothing. UVGenQueryTimes returns a copy of this list.
    std::vector<TimeValue> times;

private:
    // Shared path of the float getters: it logs the time when recording is on, then returns the
    // stored value unchanged.
    float At(TimeValue t, float value)
    {
        if (hostsim::RecordingCalls())
            times.push_back(t);
        return value;
    }
};

}  // namespace

BitmapStorage::~BitmapStorage() = default;

// Every storage is made here, as a SimBitmapStorage.
float BitmapStorage::Gamma() { return static_cast<SimBitmapStorage*>(this)->gamma; }

Bitmap::~Bitmap() = default;

// Every image is made here, as a SimBitmap.
BitmapStorage* Bitmap::Storage() { return static_cast<SimBitmap*>(this)->storage.get(); }

// Returns the image from the most recent LoadImage, or null if none was loaded. The time only goes
// into the query log.
Bitmap* BitmapTex::GetBitmap(TimeValue t)
{
    auto& state = StateOf(this);
    if (hostsim::RecordingCalls())
        state.imageQueries.push_back(t);
    return state.image.get();
}

StdUVGen* BitmapTex::GetUVGen() { return StateOf(this).uvGen; }

namespace hostsim {

// Replaces any earlier generator pointer in the map's state, so GetUVGen always answers with the
// newest one.
StdUVGen* GiveUVGen(BitmapTex* map, const UVGenValues& values)
{
    Require(map, "GiveUVGen");
    SimUVGen* uvGen = Make<SimUVGen>(values);
    StateOf(map).uvGen = uvGen;
    return uvGen;
}

// Each call replaces the previous image, and moving into the unique_ptr frees it. With withStorage
// false, Storage on the new image gives null, and the gamma goes unused.
void LoadImage(BitmapTex* map, float gamma, bool withStorage)
{
    Require(map, "LoadImage");
    auto image = std::make_unique<SimBitmap>();
    if (withStorage)
        image->storage = std::make_unique<SimBitmapStorage>(gamma);
    StateOf(map).image = std::move(image);
}

std::vector<TimeValue> ImageQueryTimes(BitmapTex* map) { return StateOf(map, "ImageQueryTimes").imageQueries; }

std::vector<TimeValue> UVGenQueryTimes(StdUVGen* uvGen)
{
    Require(uvGen, "UVGenQueryTimes");
    // The static_cast assumes the generator came from GiveUVGen, which only makes SimUVGen
    // objects.
    return static_cast<SimUVGen*>(uvGen)->times;
}

}  // namespace hostsim
