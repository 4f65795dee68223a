// The display framework's cost over plain SDL: update and draw submission of
// many props (still and all moving), the hit test per pointer move, and text
// layout, each side by side with a plain SDL loop doing the same work.
// Prints "ratio <name> <ours/plain SDL>" at the end.
#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "host/sdl/display.hpp"
#include "host/sdl/font.hpp"
#include "host/sdl/text_layout.hpp"
#include "tiralon/tl_group.hpp"
#include "tiralon/tl_object.hpp"
#include "tiralon/tl_screen.hpp"

#include "ratio_reporter.hpp"
using namespace cragholm;

namespace {

// Measures the display layer against hand-written SDL loops through pairs of functions, BM_Ours_X
// and BM_Plain_X, whose names are how main finds the two sides of a ratio. Both sides of a drawing
// or hit-test pair take positions from px and py and use the same quad size, so a change to one
// side's workload must be made to the other too. registerAll queues the pairs, RatioReporter
// collects their medians while they run, and main divides them afterwards. The drawing runs use
// the one global display, which main opens before any benchmark starts.
constexpr int kTarget = 256;
constexpr int kQuad = 4;
const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// The static local is built on the first call and kept until the process ends, so Ours and Plain
// draw the very same texture and its creation is paid for only once.
std::shared_ptr<host::Texture> sharedTexture() {
    static std::shared_ptr<host::Texture> t = [] {
        auto img = host::Image::blank(kQuad, kQuad);
        SDL_FillRect(img->surface(), nullptr,
                     SDL_MapRGBA(img->surface()->format, 200, 120, 40, 255));
        return host::Texture::fromImage(*img);
    }();
    return t;
}

// Scatters quads without randomness, so each run sees the same layout. The result is 0 to 251,
// which keeps a 4-unit quad inside the 256 target. 37 shares no factor with 252, so values repeat
// only after 252 indices: px(1) is 37, px(7) is 259 % 252 = 7, and px(252) is 0 again.
double px(int i) {
    return (i * 37) % (kTarget - kQuad);
}
// Also has a period of 252, so props i and i + 252 lie exactly on top of each other. With 2,000
// props each occupied spot holds 7 or 8 of them.
double py(int i) {
    return (i * 53) % (kTarget - kQuad);
}

// --- ours: a screen, a layer, N image objects of one texture ---
struct OurScene {
    std::shared_ptr<TLScreen> screen = TLScreen::create();
    std::shared_ptr<host::Layer> layer = std::make_shared<host::Layer>();
    std::shared_ptr<TLGroup> group;
    std::vector<std::shared_ptr<TLObject>> objects;
    explicit OurScene(int n) {
        screen->initWith(kTarget, kTarget, kTarget, kTarget, kTarget, kTarget);
        layer->setViewport(screen->viewport);
        layer->setCamera(std::make_shared<host::Camera>());
        screen->layers["main"] = layer;
        screen->setRenderTable({layer});
        // The main group is static state that outlives a scene, so it is cleared before this scene
        // makes its own group.
        TLGroup::setMainGroup(nullptr);
        group = TLGroup::create();
        // One deck serves all props. Its quad spans -2 to 2 around the prop's origin, so a prop's
        // position is its centre, not its corner.
        auto deck = std::make_shared<host::QuadDeck>(
            sharedTexture(), host::Rect{-kQuad / 2.0, -kQuad / 2.0, kQuad / 2.0, kQuad / 2.0});
        for (int i = 0; i < n; ++i) {
            auto o = TLObject::create();
            auto p = std::make_shared<host::Prop>();
            p->setDeck(deck);
            o->attachProp(p);
            o->originalWidth = o->originalHeight = kQuad;
            o->setOnTouchDown([](TLEvent&) {});
            // The vertical coordinate comes first here, unlike in the (x, y) calls elsewhere.
            o->setTopLeftLocation(py(i), px(i));
            screen->addTLObject(o, "main");
            group->insert(o);
            objects.push_back(o);
        }
    }
};

// The scene is built before the timed loop, so only moving and rendering count. The library may
// call this function several times to settle on an iteration count, and each call builds a fresh
// scene.
void Ours(benchmark::State& state, bool moving) {
    const int n = static_cast<int>(state.range(0));
    OurScene scene(n);
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        if (moving) {
            for (int i = 0; i < n; ++i) {
                // Adds half a quad because x is the centre. For object 1 in frame 1, px(2) is 74,
                // so the centre goes to 76 and the quad covers 74 to 78, as in Plain. The sum i +
                // frame gives each object a new x in every frame, while y stays put.
                scene.objects[i]->assignX(px(i + frame) + kQuad / 2.0);
            }
        }
        host::display().render();
    }
}

// --- plain SDL: the same quads through SDL_RenderGeometry ---
void Plain(benchmark::State& state, bool moving) {
    const int n = static_cast<int>(state.range(0));
    SDL_Renderer* r = host::display().renderer();
    SDL_Texture* t = sharedTexture()->sdl();
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    std::vector<float> xs(n), ys(n);
    for (int i = 0; i < n; ++i) {
        xs[i] = static_cast<float>(px(i));
        ys[i] = static_cast<float>(py(i));
    }
    // Four corners and six indices per quad, allocated once outside the timed loop. The contents
    // are rewritten every frame even when nothing moves, so the static case includes that work.
    std::vector<SDL_Vertex> v(4 * n);
    std::vector<int> idx(6 * n);
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        for (int i = 0; i < n; ++i) {
            const float x = moving ? static_cast<float>(px(i + frame)) : xs[i], y = ys[i];
            // White leaves the texture's own colour unchanged.
            const SDL_Color c{255, 255, 255, 255};
            v[4 * i + 0] = {{x, y}, c, {0, 0}};
            v[4 * i + 1] = {{x + kQuad, y}, c, {1, 0}};
            v[4 * i + 2] = {{x + kQuad, y + kQuad}, c, {1, 1}};
            v[4 * i + 3] = {{x, y + kQuad}, c, {0, 1}};
            const int b = 4 * i;
            // Two triangles sharing the diagonal from corner 0 to corner 2. For quad 1, b is 4, so
            // 4, 5, 6, 4, 6, 7 go into index slots 6 to 11.
            const int q[6] = {b, b + 1, b + 2, b, b + 2, b + 3};
            std::copy(q, q + 6, idx.begin() + 6 * i);
        }
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        // All quads go out in a single draw call, so this side has no per-quad submission cost.
        SDL_RenderGeometry(r, t, v.data(), static_cast<int>(v.size()), idx.data(),
                           static_cast<int>(idx.size()));
        SDL_RenderPresent(r);
    }
}

void BM_Ours_Static(benchmark::State& s) {
    Ours(s, false);
}
void BM_Plain_Static(benchmark::State& s) {
    Plain(s, false);
}
void BM_Ours_Moving(benchmark::State& s) {
    Ours(s, true);
}
void BM_Plain_Moving(benchmark::State& s) {
    Plain(s, true);
}

// --- hit test per pointer move at 2,000 props ---
void BM_Ours_HitTest(benchmark::State& state) {
    OurScene scene(2000);
    int k = 0;
    for (auto _ : state) {
        ++k;
        // The query points follow the same sequence as in BM_Plain_HitTest, starting at k = 1 with
        // (37, 119), where no prop lies. At k = 42 the point is (42, 210), the top left corner of
        // prop 42 and of the seven props stacked on it.
        auto hits = scene.screen->getObjectsWithHighestLevelOn(px(k), py(k * 7));
        benchmark::DoNotOptimize(hits);
    }
}
void BM_Plain_HitTest(benchmark::State& state) {
    std::vector<SDL_FRect> rects;
    std::vector<int> prio;
    for (int i = 0; i < 2000; ++i) {
        rects.push_back({static_cast<float>(px(i)), static_cast<float>(py(i)), kQuad, kQuad});
        // Priority grows with the index, so later props sort ahead of earlier ones.
        prio.push_back(i + 2);
    }
    int k = 0;
    for (auto _ : state) {
        ++k;
        const SDL_FPoint p{static_cast<float>(px(k)), static_cast<float>(py(k * 7))};
        std::vector<int> hits;
        // A full scan with no spatial index. At k = 42 it finds 42, 294 and so on up to 1806, and
        // the sort then puts 1806 first.
        for (int i = 0; i < 2000; ++i) {
            if (SDL_PointInFRect(&p, &rects[i])) hits.push_back(i);
        }
        std::sort(hits.begin(), hits.end(), [&](int a, int b) { return prio[a] > prio[b]; });
        benchmark::DoNotOptimize(hits);
    }
}

// --- text layout: a paragraph wrapped in a 300-unit box ---
const std::string kParagraph =
    "The hero steps into the crypt. Torches flicker along the walls, and somewhere below a door "
    "grinds open. Élan, kő és tűz: every word of this line must wrap the same way at every window "
    "size, in each of the eight languages.";

void BM_Ours_TextLayout(benchmark::State& state) {
    auto font = host::Font::open(kFontPath);
    host::FontFace* face = font->face(24);
    for (auto _ : state) {
        // Parsing the styled text is inside the timed loop, so it counts towards this side's time
        // along with the layout.
        auto runs = host::parseStyledText(kParagraph, {});
        auto l = host::layoutText(runs, {face}, 300, 400, host::Justify::Left, host::Justify::Left);
        benchmark::DoNotOptimize(l);
    }
}
void BM_Plain_TextLayout(benchmark::State& state) {
    auto font = host::Font::open(kFontPath);  // makes sure the font system is up
    TTF_Font* f = TTF_OpenFont(kFontPath, 24);
    for (auto _ : state) {
        // Greedy wrapping with SDL_ttf's own measuring, word by word.
        std::vector<std::string> lines(1);
        std::size_t start = 0;
        while (start < kParagraph.size()) {
            std::size_t end = kParagraph.find(' ', start);
            if (end == std::string::npos) end = kParagraph.size();
            const std::string word = kParagraph.substr(start, end - start);
            // The whole line is measured again with each added word, rather than summing word
            // widths.
            const std::string candidate = lines.back().empty() ? word : lines.back() + " " + word;
            int w = 0, h = 0;
            TTF_SizeUTF8(f, candidate.c_str(), &w, &h);
            // The second condition lets a word wider than 300 stand alone on its line instead of
            // leaving an empty line before it.
            if (w > 300 && !lines.back().empty()) {
                lines.push_back(word);
            } else {
                lines.back() = candidate;
            }
            // Skips the space. After the last word end is the text's size, so start passes it and
            // the loop ends.
            start = end + 1;
        }
        benchmark::DoNotOptimize(lines);
    }
    TTF_CloseFont(f);
}

// Keeps the median of every benchmark ("BM_Ours_Static/100") for the ratio
// lines, while the console shows them all.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            // Only the median aggregate is kept; mean, deviation and single runs would otherwise
            // overwrite each other under the same key.
            if (r.run_type != Run::RT_Aggregate || r.aggregate_name != "median") continue;
            const std::string& args = r.run_name.args;
            times[r.run_name.function_name + (args.empty() ? "" : "/" + args)] =
                r.GetAdjustedRealTime();
        }
        // The base class does the console printing, so without this call the results would not be
        // shown.
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

// Each benchmark runs three times; the ratios compare the medians.
// CRAGHOLM_BENCH_ITERATIONS fixes the iterations of every run, so that an
// instruction count (valgrind --tool=callgrind) divides into iterations.
void registerAll() {
    const char* iterationsText = std::getenv("CRAGHOLM_BENCH_ITERATIONS");
    // Unset, zero or non-numeric text gives 0, which leaves the iteration count to the library.
    const long iterations = iterationsText ? std::atol(iterationsText) : 0;
    const auto add = [&](const char* name, void (*fn)(benchmark::State&), std::vector<int> args) {
        auto* b =
            benchmark::RegisterBenchmark(name, fn)->Repetitions(3)->ReportAggregatesOnly(true);
        // With no arguments the benchmark runs once under its bare name, so its key has no "/"
        // part.
        for (int a : args)
            b->Arg(a);
        if (iterations > 0) b->Iterations(iterations);
    };
    // Each pair runs one after the other, so that both sides meet the same
    // load on a shared machine.
    for (int n : {100, 1000, 5000}) {
        add("BM_Ours_Static", BM_Ours_Static, {n});
        add("BM_Plain_Static", BM_Plain_Static, {n});
    }
    for (int n : {100, 1000, 5000}) {
        add("BM_Ours_Moving", BM_Ours_Moving, {n});
        add("BM_Plain_Moving", BM_Plain_Moving, {n});
    }
    add("BM_Ours_HitTest", BM_Ours_HitTest, {});
    add("BM_Plain_HitTest", BM_Plain_HitTest, {});
    add("BM_Ours_TextLayout", BM_Ours_TextLayout, {});
    add("BM_Plain_TextLayout", BM_Plain_TextLayout, {});
}

}  // namespace

int main(int argc, char** argv) {
    // The hint must be set before SDL_Init, which picks the video driver.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    SDL_Init(SDL_INIT_VIDEO);
    if (!host::display().openOffscreen(kTarget, kTarget)) return 1;
    registerAll();
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::cout << "\n";
    for (const auto& [name, ours] : reporter.times) {
        const auto pos = name.find("BM_Ours_");
        if (pos != 0) continue;
        // Drops the 8 characters of "BM_Ours_". For example "BM_Ours_Static/100" leaves
        // "Static/100", its peer is "BM_Plain_Static/100", and the printed label is "Static_100".
        // A ratio below 1 means our side was faster.
        const std::string rest = name.substr(8);
        auto it = reporter.times.find("BM_Plain_" + rest);
        // A command-line filter can leave one side of a pair out; such a pair gets no ratio line,
        // and neither does one whose peer time would make the division meaningless.
        if (it == reporter.times.end() || it->second <= 0) continue;
        std::string label = rest;
        for (char& c : label) {
            if (c == '/') c = '_';
        }
        std::cout << "ratio " << label << " " << ours / it->second << "\n";
    }
    TLGroup::setMainGroup(nullptr);
    host::display().close();
    benchmark::Shutdown();
    return 0;
}
