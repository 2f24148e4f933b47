// Gives the first part of the split code (web/tools/split-code) its own stand-ins for the
// functions of the rest:
//
//   stand-ins PRIMARY.wasm
//
// The split leaves one JavaScript import per table slot that the rest fills in, each of which
// the browser wraps when it instantiates the module: thousands of them, milliseconds before the
// first frame. Each becomes a small function of the module instead, of the same type, that calls
// the one import "placeholder" "needed" with its slot (the page loads the rest there, at once)
// and then calls through its slot, where the rest's function now is. The table is filled in as
// before: once the rest is in, its functions take the slots and the stand-ins are never called.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include <binaryen-c.h>

namespace {

constexpr const char* kNamespace = "placeholder";
constexpr const char* kNeeded = "needed";

bool ReadFile(const char* path, std::vector<char>& out) {
    std::FILE* f = std::fopen(path, "rb");
    if (!f) return false;
    char block[65536];
    for (std::size_t n; (n = std::fread(block, 1, sizeof block, f)) > 0;)
        out.insert(out.end(), block, block + n);
    const bool ok = !std::ferror(f);
    std::fclose(f);
    return ok;
}

bool WriteFile(const char* path, const void* data, std::size_t size) {
    std::FILE* f = std::fopen(path, "wb");
    if (!f) return false;
    const bool ok = std::fwrite(data, 1, size, f) == size;
    return std::fclose(f) == 0 && ok;
}

int Fail(const char* what) {
    std::fprintf(stderr, "stand-ins: %s\n", what);
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return Fail("usage: stand-ins PRIMARY.wasm");
    std::vector<char> bytes;
    if (!ReadFile(argv[1], bytes)) return Fail("cannot read the module");
    BinaryenModuleRef module = BinaryenModuleRead(bytes.data(), bytes.size());
    if (!module) return Fail("cannot parse the module");
    BinaryenModuleSetFeatures(module, BinaryenFeatureMVP() | BinaryenFeatureExceptionHandling() |
                                          BinaryenFeatureBulkMemory() |
                                          BinaryenFeatureSignExt() |
                                          BinaryenFeatureMutableGlobals() |
                                          BinaryenFeatureNontrappingFPToInt());

    // The placeholders, by name, and the slot each stands in for (the import's name).
    struct Placeholder {
        std::string name, standIn;
        unsigned slot;
        BinaryenType params, results;
    };
    std::vector<Placeholder> placeholders;
    for (BinaryenIndex i = 0; i < BinaryenGetNumFunctions(module); ++i) {
        BinaryenFunctionRef f = BinaryenGetFunctionByIndex(module, i);
        const char* from = BinaryenFunctionImportGetModule(f);
        if (!from || std::strcmp(from, kNamespace) != 0) continue;
        const char* base = BinaryenFunctionImportGetBase(f);
        char* end = nullptr;
        const unsigned long slot = std::strtoul(base, &end, 10);
        if (!*base || *end) return Fail("a placeholder is not named by its slot");
        placeholders.push_back({BinaryenFunctionGetName(f), "", static_cast<unsigned>(slot),
                                BinaryenFunctionGetParams(f), BinaryenFunctionGetResults(f)});
    }
    if (placeholders.empty()) return Fail("the module has no placeholders");
    if (BinaryenGetNumTables(module) != 1) return Fail("the module has more than one table");
    const char* table = BinaryenTableGetName(BinaryenGetTableByIndex(module, 0));

    const std::string needed = "ember$rest_needed";
    BinaryenAddFunctionImport(module, needed.c_str(), kNamespace, kNeeded, BinaryenTypeInt32(),
                              BinaryenTypeNone());
    for (Placeholder& p : placeholders) {
        p.standIn = "ember$stand_in_" + std::to_string(p.slot);
        std::vector<BinaryenType> params(BinaryenTypeArity(p.params));
        if (!params.empty()) BinaryenTypeExpand(p.params, params.data());
        std::vector<BinaryenExpressionRef> args;
        for (BinaryenIndex k = 0; k < params.size(); ++k)
            args.push_back(BinaryenLocalGet(module, k, params[k]));
        BinaryenExpressionRef slot = BinaryenConst(module, BinaryenLiteralInt32(p.slot));
        BinaryenExpressionRef tell = BinaryenCall(module, needed.c_str(), &slot, 1,
                                                  BinaryenTypeNone());
        BinaryenExpressionRef call = BinaryenCallIndirect(
            module, table, BinaryenConst(module, BinaryenLiteralInt32(p.slot)), args.data(),
            static_cast<BinaryenIndex>(args.size()), p.params, p.results);
        BinaryenExpressionRef body[] = {tell, call};
        BinaryenAddFunction(module, p.standIn.c_str(), p.params, p.results, nullptr, 0,
                            BinaryenBlock(module, nullptr, body, 2, p.results));
    }

    // Every segment is laid out again with the stand-ins in the placeholders' places.
    std::unordered_map<std::string, const std::string*> standIns;
    for (const Placeholder& p : placeholders) standIns[p.name] = &p.standIn;
    const BinaryenIndex segments = BinaryenGetNumElementSegments(module);
    struct Segment {
        std::string name, table;
        BinaryenExpressionRef offset;
        std::vector<std::string> funcs;
    };
    std::vector<Segment> kept;
    for (BinaryenIndex i = 0; i < segments; ++i) {
        BinaryenElementSegmentRef s = BinaryenGetElementSegmentByIndex(module, i);
        if (BinaryenElementSegmentIsPassive(s)) return Fail("a passive element segment");
        Segment seg{BinaryenElementSegmentGetName(s), BinaryenElementSegmentGetTable(s),
                    BinaryenElementSegmentGetOffset(s), {}};
        for (BinaryenIndex k = 0; k < BinaryenElementSegmentGetLength(s); ++k)
            seg.funcs.emplace_back(BinaryenElementSegmentGetData(s, k));
        kept.push_back(std::move(seg));
    }
    std::size_t replaced = 0;
    for (Segment& seg : kept) {
        for (std::string& f : seg.funcs)
            if (auto it = standIns.find(f); it != standIns.end()) {
                f = *it->second;
                ++replaced;
            }
        BinaryenRemoveElementSegment(module, seg.name.c_str());
    }
    if (replaced != placeholders.size()) return Fail("a placeholder is not in the table once");
    for (const Segment& seg : kept) {
        std::vector<const char*> names;
        for (const std::string& f : seg.funcs) names.push_back(f.c_str());
        BinaryenAddActiveElementSegment(module, seg.table.c_str(), seg.name.c_str(), names.data(),
                                        static_cast<BinaryenIndex>(names.size()), seg.offset);
    }
    for (const Placeholder& p : placeholders) BinaryenRemoveFunction(module, p.name.c_str());

    if (!BinaryenModuleValidate(module)) return Fail("the module does not validate");
    BinaryenModuleAllocateAndWriteResult out = BinaryenModuleAllocateAndWrite(module, nullptr);
    const bool written = WriteFile(argv[1], out.binary, out.binaryBytes);
    std::free(out.binary);
    std::free(out.sourceMap);
    BinaryenModuleDispose(module);
    if (!written) return Fail("cannot write the module");
    std::printf("stand-ins: %zu placeholders made functions of the module\n", placeholders.size());
    return 0;
}
