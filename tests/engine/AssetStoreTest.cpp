/*
 * Runs the asset store on small files written for the purpose, through a real engine. Asking for a
 * load gives back an operation at once; the work is finished by a later engine frame, so the tests
 * write their files, ask, step one frame and then look at the result or the error text. Results
 * are typed by asset kind and shared with whoever holds them, and the release tests follow that
 * ownership until the asset is gone. References that would leave the bundle's folder are refused
 * by their text, while a link placed inside it is followed.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/AssetStore.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"

namespace {

using engine::AssetKind;
using engine::AssetStore;

// The first 24 bytes of a PNG: signature, IHDR length and tag, width and height.
std::string PngHeader(uint32_t w, uint32_t h) {
  // The length is given because the literal holds zero bytes, at which a plain C string would end.
  std::string b("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
  // PNG stores its numbers with the highest byte first, so a width of 300 becomes 00 00 01 2c.
  for (uint32_t v : {w, h})
    for (int shift = 24; shift >= 0; shift -= 8) b.push_back(char((v >> shift) & 0xff));
  // Five more bytes complete the IHDR data, which makes 29 in all. There is no pixel data, so
  // these pictures can be measured but not decoded.
  return b + std::string("\x08\x06\0\0\0", 5);
}

// An empty component, needed because a coroutine is started on a component.
struct Host : engine::Component {};

class AssetStoreTest : public EngineFixture {
 protected:
  // The base fixture is set up before the engine is made. Scene 0 is loaded and one frame run, so
  // the loads in the tests begin on an engine that is already going.
  void SetUp() override {
    EngineFixture::SetUp();
    MakeEngine();
    engine_->scenes().LoadScene(0);
    engine_->Frame(0.02f);
  }
  // Runs one frame, the point at which loads asked for earlier are finished.
  void Step() { engine_->Frame(0.02f); }
};

// One load of every kind is asked for before a single frame, and that frame must finish them all.
// References carry no extension, so the store finds the file from the reference and the kind asked
// for.
TEST_F(AssetStoreTest, LoadsEachKindOnALaterFrame) {
  WriteFile("gui/coin.png", PngHeader(300, 200));
  // The size must come from the real width and height: stroke-width="3" stands first and ends in
  // the same word, one value has a px unit, the other has single quotes, and the viewBox disagrees
  // with both.
  WriteFile("gui/bar.svg", R"(<?xml version="1.0"?>
<svg xmlns="http://www.w3.org/2000/svg" stroke-width="3" width="128px" height='70' viewBox="0 0 10 10"></svg>)");
  // Without width and height the size is taken from the viewBox, whose numbers may be parted by
  // commas or spaces. 64.4 becomes 64.
  WriteFile("gui/boxed.svg", R"(<svg viewBox="0,0 64.4 32" xmlns="http://www.w3.org/2000/svg"/>)");
  WriteFile("content/rates.json", R"({"rate": [1, 2]})");
  WriteFile("Language/Notes.txt", "line one\nline two\n");
  WriteFile("fonts/Sans.ttf", std::string("\0\1\0\0\0\x10\0\x80\0\3\0\x70", 12));
  WriteFile("music/flat.ogg", std::string("OggS\0\2\0\0\0\0\0\0\0\0", 14));

  auto& store = AssetStore::Main();
  auto coin = store.LoadAssetAsync<engine::Texture>("gui/coin");
  auto bar = store.LoadAssetAsync<engine::Texture>("gui/bar");
  auto boxed = store.LoadAssetAsync<engine::Texture>("gui/boxed");
  auto rates = store.LoadAssetAsync<engine::JsonAsset>("content/rates");
  auto notes = store.LoadAssetAsync<engine::TextAsset>("Language/Notes");
  auto font = store.LoadAssetAsync<engine::Font>("fonts/Sans");
  auto music = store.LoadAssetAsync<engine::AudioClip>("music/flat");
  // Nothing is ready within the call itself, and asking early gives null instead of waiting.
  EXPECT_FALSE(coin->isDone());
  EXPECT_EQ(coin->Result<engine::Texture>(), nullptr);
  Step();

  for (auto* op : {&coin, &bar, &boxed, &rates, &notes, &font, &music}) {
    SCOPED_TRACE((*op)->reference());
    EXPECT_TRUE((*op)->succeeded()) << (*op)->error();
  }
  auto texture = coin->Result<engine::Texture>();
  ASSERT_TRUE(texture);
  EXPECT_EQ(texture->name, "gui/coin");
  EXPECT_EQ(texture->width, 300);
  EXPECT_EQ(texture->height, 200);
  EXPECT_EQ(bar->Result<engine::Texture>()->width, 128);
  EXPECT_EQ(bar->Result<engine::Texture>()->height, 70);
  EXPECT_EQ(boxed->Result<engine::Texture>()->width, 64);
  EXPECT_EQ(boxed->Result<engine::Texture>()->height, 32);
  EXPECT_EQ(rates->Result<engine::JsonAsset>()->data["rate"][1], 2);
  EXPECT_EQ(notes->Result<engine::TextAsset>()->text, "line one\nline two\n");
  EXPECT_EQ(font->Result<engine::Font>()->name, "fonts/Sans");
  EXPECT_EQ(music->Result<engine::AudioClip>()->name, "music/flat");
  // Pictures, fonts and sounds carry their whole file for the backend to decode.
  ASSERT_TRUE(texture->bytes);
  // The bytes are compared with the whole file, not just the part from which the size was read.
  EXPECT_EQ(*texture->bytes, PngHeader(300, 200));
  ASSERT_TRUE(bar->Result<engine::Texture>()->bytes);
  EXPECT_NE(bar->Result<engine::Texture>()->bytes->find("stroke-width=\"3\""), std::string::npos);
  ASSERT_TRUE(font->Result<engine::Font>()->bytes);
  EXPECT_EQ(*font->Result<engine::Font>()->bytes, std::string("\0\1\0\0\0\x10\0\x80\0\3\0\x70", 12));
  ASSERT_TRUE(music->Result<engine::AudioClip>()->bytes);
  EXPECT_EQ(*music->Result<engine::AudioClip>()->bytes, std::string("OggS\0\2\0\0\0\0\0\0\0\0", 14));
  // Asking for the wrong kind of a finished load gives nothing rather than a bad cast.
  EXPECT_EQ(coin->Result<engine::AudioClip>(), nullptr);
}

// Each case must end as a finished, failed operation with a reason, not as an exception or a load
// that stays open. A null file means that nothing is written for that case. The bad pictures
// include one cut short, one with a width of 0 and an SVG that breaks off inside an attribute.
TEST_F(AssetStoreTest, AMissingOrDamagedFileFailsWithAnErrorText) {
  struct Case {
    const char* file;
    std::string bytes;
    const char* reference;
    AssetKind kind;
    const char* error;
  };
  const std::vector<Case> cases = {
      {nullptr, "", "gui/nowhere", AssetKind::Texture, "Asset not found: gui/nowhere"},
      {"gui/short.png", std::string("\x89PNG\r\n", 6), "gui/short", AssetKind::Texture, "not a PNG picture"},
      {"gui/flat.png", PngHeader(0, 20), "gui/flat", AssetKind::Texture, "not a PNG picture"},
      {"gui/text.png", "hello, I am no picture at all", "gui/text", AssetKind::Texture, "not a PNG picture"},
      {"gui/nosize.svg", "<svg xmlns='x'></svg>", "gui/nosize", AssetKind::Texture, "not an SVG picture with a size"},
      {"gui/cut.svg", "<svg width='10' height='1", "gui/cut", AssetKind::Texture, "not an SVG picture"},
      {"content/cut.json", R"({"rate": [1, )", "content/cut", AssetKind::Json, "not valid JSON"},
      {"fonts/Bad.ttf", "<html>not found</html>", "fonts/Bad", AssetKind::Font, "not a TrueType or OpenType font"},
      {"music/bad.ogg", "ID3", "music/bad", AssetKind::Sound, "not an Ogg or WAVE sound"},
      {nullptr, "", "../secret", AssetKind::Text, "Invalid asset reference: ../secret"},
      {nullptr, "", "/etc/passwd", AssetKind::Text, "Invalid asset reference: /etc/passwd"},
      {nullptr, "", "", AssetKind::Json, "Invalid asset reference: "},
  };
  WriteFile("secret.txt", "outside the bundle");
  // Operations are kept in the order of the cases, so the same index fits both lists below.
  std::vector<engine::AssetOperationPtr> ops;
  for (auto& c : cases) {
    if (c.file) WriteFile(c.file, c.bytes);
    ops.push_back(AssetStore::Main().Load(c.reference, c.kind));
  }
  Step();
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].reference);
    // An unfinished load would have no error to compare, so the test stops here in that case.
    ASSERT_TRUE(ops[i]->isDone());
    EXPECT_TRUE(ops[i]->failed());
    EXPECT_NE(ops[i]->error().find(cases[i].error), std::string::npos) << ops[i]->error();
  }
}

TEST_F(AssetStoreTest, AFileLinkedIntoTheBundleLoadsButNoReferenceLeavesIt) {
  namespace fs = std::filesystem;
  // The system's fonts are linked into the bundle; the link's target lies outside it.
  const fs::path outside = fs::temp_directory_path() / ("quillow-linked-" + std::to_string(::getpid()));
  // Removes the outside folder when the test's scope ends, also when a failed ASSERT returns
  // early.
  struct Gone {
    fs::path dir;
    ~Gone() { fs::remove_all(dir); }
  } gone{outside};
  fs::create_directories(outside);
  const std::string font("\0\1\0\0\0\x10\0\x80\0\3\0\x70", 12);
  std::ofstream(outside / "Shared.ttf", std::ios::binary) << font;
  std::ofstream(outside / "secret.txt") << "not for the game";
  const fs::path root = AssetStore::Main().root();
  fs::create_directories(root / "fonts");
  fs::create_symlink(outside / "Shared.ttf", root / "fonts" / "Shared.ttf");

  auto linked = AssetStore::Main().LoadAssetAsync<engine::Font>("fonts/Shared");
  // "fonts/.." leads back to the root and the second ".." steps above it. The extension is left
  // off, as in any reference.
  const std::string climb = "fonts/../../" + outside.filename().string() + "/secret";
  auto up = AssetStore::Main().LoadAssetAsync<engine::TextAsset>(climb);
  auto absolute = AssetStore::Main().LoadAssetAsync<engine::TextAsset>((outside / "secret").string());
  Step();
  ASSERT_TRUE(linked->succeeded()) << linked->error();
  EXPECT_EQ(*linked->Result<engine::Font>()->bytes, font);
  EXPECT_TRUE(up->failed());
  // The message repeats the reference as it was asked for, not a resolved path.
  EXPECT_EQ(up->error(), "Invalid asset reference: " + climb);
  EXPECT_TRUE(absolute->failed());
  EXPECT_EQ(absolute->error(), "Invalid asset reference: " + (outside / "secret").string());
  // Reading at once follows the same rules.
  std::string error;
  // This call takes the root itself and answers directly, with no operation and no frame. The link
  // must still load and the climb must still be refused.
  EXPECT_NE(AssetStore::Read(root.string(), "fonts/Shared", AssetKind::Font, error), nullptr);
  EXPECT_EQ(AssetStore::Read(root.string(), climb, AssetKind::Text, error), nullptr);
  EXPECT_EQ(error, "Invalid asset reference: " + climb);
}

// A coroutine can wait for a load with co_await and find the result ready when it goes on.
TEST_F(AssetStoreTest, ARoutineAwaitsALoad) {
  WriteFile("content/rates.json", R"([1, 2, 3])");
  auto* host = engine_->scenes().activeScene()->CreateObject("host")->AddComponent<Host>();
  size_t count = 0;
  int frameDone = 0;
  // The two variables are passed as parameters, not captured. Parameters are copied into the
  // coroutine's own frame, here as references to locals that outlive it, whereas captures would
  // live in the lambda object, which is gone at the end of this statement while the routine is
  // still waiting.
  host->StartCoroutine([](size_t& n, int& frame) -> engine::Routine {
    auto op = AssetStore::Main().LoadAssetAsync<engine::JsonAsset>("content/rates");
    co_await op;
    n = op->Result<engine::JsonAsset>()->data.size();
    frame = engine::Engine::Get().frameCount();
  }(count, frameDone));
  // Read after the routine was started, so the last check proves that it went on in a later frame
  // and not straight through the co_await.
  int started = engine_->frameCount();
  Step();
  Step();
  EXPECT_EQ(count, 3u);
  EXPECT_GT(frameDone, started);
}

// No kind is passed here, just a reference. A file that exists makes the operation succeed, and a
// missing one gives the same error text as a failed load.
TEST_F(AssetStoreTest, DependenciesAreThereWhenTheFileIs) {
  WriteFile("music/flat.ogg", "OggS");
  auto found = AssetStore::Main().DownloadDependenciesAsync("music/flat");
  auto missing = AssetStore::Main().DownloadDependenciesAsync("music/none");
  Step();
  EXPECT_TRUE(found->succeeded());
  EXPECT_TRUE(missing->failed());
  EXPECT_EQ(missing->error(), "Asset not found: music/none");
}

TEST_F(AssetStoreTest, ReleaseInvalidatesTheHandleAndKeepsNothingAlive) {
  WriteFile("gui/coin.png", PngHeader(4, 4));
  auto& store = AssetStore::Main();
  auto op = store.LoadAssetAsync<engine::Texture>("gui/coin");
  Step();
  // This shared pointer keeps the texture alive on its own, independently of the operation.
  auto held = op->Result<engine::Texture>();
  ASSERT_TRUE(held);
  EXPECT_EQ(store.LoadedAsset<engine::Texture>("gui/coin"), held);

  store.Release(op);
  // Releasing marks the operation itself, so the caller's pointer can still be asked but is no
  // longer valid and has no result. A second release, or one of null, is a caller's mistake and
  // throws.
  EXPECT_FALSE(AssetStore::IsValid(op));
  EXPECT_EQ(op->Result<engine::Texture>(), nullptr);
  EXPECT_THROW(store.Release(op), std::logic_error);
  EXPECT_THROW(store.Release(nullptr), std::logic_error);
  // Still held by its user, so still known; once dropped, gone.
  EXPECT_EQ(store.LoadedAsset<engine::Texture>("gui/coin"), held);
  // The last owner lets go here. The store finds loaded assets without owning them, so the lookup
  // must now give null.
  held.reset();
  EXPECT_EQ(store.LoadedAsset<engine::Texture>("gui/coin"), nullptr);
}

// The release comes before any frame has run, while the load is still open. The next frame must
// still finish the operation, as failed, so that whoever waits on it is answered, and no texture
// may be left known to the store.
TEST_F(AssetStoreTest, ALoadGivenBackBeforeItFinishesAnswersWithoutAnAsset) {
  WriteFile("gui/coin.png", PngHeader(4, 4));
  auto op = AssetStore::Main().LoadAssetAsync<engine::Texture>("gui/coin");
  AssetStore::Main().Release(op);
  Step();
  EXPECT_TRUE(op->failed());
  EXPECT_EQ(op->Result<engine::Texture>(), nullptr);
  EXPECT_EQ(AssetStore::Main().LoadedAsset<engine::Texture>("gui/coin"), nullptr);
}

}  // namespace
