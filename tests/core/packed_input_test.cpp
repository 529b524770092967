// The packed inputs: the packing told by the first bytes, the unpacked bytes read, read again
// from an offset and reported by packed bytes, the member a zip export is read from, and a
// damaged file reported with the bytes before its damage kept.
#include "archive/archive_input.h"
#include "archive/packed_input.h"
#include "archive/packing.h"

#include "packed_files.h"
#include "scratch_folder.h"
#include "under_ci.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace corvane;
using namespace corvane::test_support;

namespace {

// The bytes are a std::string because several of the cases hold NUL bytes.
struct MagicCase {
    const char* name;
    std::string bytes;
    Packing packing;
};

class PackingOfFirstBytes : public ::testing::TestWithParam<MagicCase> {};

TEST_P(PackingOfFirstBytes, TellsThePacking) {
    EXPECT_EQ(packing_of(GetParam().bytes), GetParam().packing);
}

using namespace std::string_literals;

// The s suffix keeps the NULs that a plain literal would end at. The xz bytes are split after
// \xFD, as the hex escape would otherwise take in the 7. The cases that give None are near misses:
// PK without its two marker bytes, a bzip2 block size of 0 where 1 to 9 is valid, and starts too
// short to decide on.
INSTANTIATE_TEST_SUITE_P(
    Magic, PackingOfFirstBytes,
    ::testing::Values(MagicCase{"ZipMember", "PK\x03\x04\x14\x00"s, Packing::Zip},
                      MagicCase{"EmptyZip", "PK\x05\x06\x00\x00"s, Packing::Zip},
                      MagicCase{"Gzip", "\x1F\x8B\x08\x00"s, Packing::Gzip},
                      MagicCase{"Xz",
                                "\xFD"
                                "7zXZ\x00"s,
                                Packing::Xz},
                      MagicCase{"Bzip2", "BZh91AY"s, Packing::Bzip2},
                      MagicCase{"XmlDocument", "<?xml version=\"1.0\"?>"s, Packing::None},
                      MagicCase{"CsvHeader", "ATCOCode,NaptanCode"s, Packing::None},
                      MagicCase{"TextStartingPK", "PKZIP is a program"s, Packing::None},
                      MagicCase{"BzhWithoutBlockSize", "BZh0abc"s, Packing::None},
                      MagicCase{"XzMagicCut",
                                "\xFD"
                                "7zX"s,
                                Packing::None},
                      MagicCase{"OneByteOfGzip", "\x1F"s, Packing::None},
                      MagicCase{"Empty", ""s, Packing::None}),
    [](const auto& info) { return std::string(info.param.name); });

const std::vector<Packing> packings = {Packing::Gzip, Packing::Xz, Packing::Bzip2, Packing::Zip};

std::string packing_case_name(const ::testing::TestParamInfo<Packing>& info) {
    return packing_name(info.param);
}

// A document of 1.5 MB and its packed copy.
struct PackedDocument {
    // The files last as long as this folder, so the PackedDocument must outlive any input opened
    // on its path.
    ScratchFolder folder;
    std::string text = stop_points_document(3000);
    std::string path;
    std::string member; // of a zip file

    // False means that the packing's tool is missing or failed, and the caller then skips.
    bool make(Packing packing) {
        folder.write("stops.xml", text);
        path = folder.file("stops.packed");
        member = packing == Packing::Zip ? "stops.xml" : "";
        return pack_file(packing, folder.file("stops.xml"), path);
    }
};

// Everything the input gives up to its end or its failure.
std::string read_to_end(ChunkInput& input, std::size_t chunk, long& last) {
    std::string bytes;
    std::string buffer(chunk, '\0');
    for (;;) {
        // A count above 0 is data, 0 is the end and a negative value is a failure. The caller gets
        // the final one in last, together with all the bytes that came before it.
        last = input.read(buffer.data(), buffer.size());
        if (last <= 0)
            return bytes;
        bytes.append(buffer.data(), static_cast<std::size_t>(last));
    }
}

class PackedInputs : public ::testing::TestWithParam<Packing> {};

TEST_P(PackedInputs, GiveTheUnpackedBytesFromAnyOffsetWithProgressByPackedBytes) {
    PackedDocument document;
    if (!document.make(GetParam()))
        CORVANE_SKIP_UNLESS_CI(std::string("no ") + packing_name(GetParam()) + " tool");
    auto input = open_packed_input(document.path, GetParam(), document.member);
    ASSERT_TRUE(input->opened()) << input->error();
    const std::uint64_t packed = ScratchFolder::read_file(document.path).size();
    EXPECT_EQ(input->progress_total(), packed);
    // The unpacked size, where the file gives it: the block reader takes the bytes in one go.
    if (GetParam() == Packing::Gzip || GetParam() == Packing::Zip) {
        // xz and bzip2 inputs are not held to giving a size here.
        EXPECT_EQ(input->size(), document.text.size());
    }

    long last = 0;
    // The document is far larger than 4096 bytes, so the text must join up over hundreds of reads.
    EXPECT_EQ(read_to_end(*input, 4096, last), document.text);
    EXPECT_EQ(last, 0) << input->error();
    EXPECT_EQ(input->progress(document.text.size()), packed);

    // Back to an offset, and on from there.
    for (const std::size_t offset :
         {std::size_t{1000}, document.text.size() / 2, std::size_t{0}, document.text.size() - 10}) {
        // The input stands at its end, so the first seek goes back. The later ones go forward,
        // back to the start and forward again.
        ASSERT_TRUE(input->seek(offset)) << offset << ": " << input->error();
        std::string buffer(5000, '\0');
        const long got = input->read(buffer.data(), buffer.size());
        ASSERT_GT(got, 0) << offset << ": " << input->error();
        // A read may give less than was asked for, and from the last offset just 10 bytes are
        // left. The comparison therefore covers the bytes it returned.
        EXPECT_EQ(buffer.substr(0, static_cast<std::size_t>(got)),
                  document.text.substr(offset, static_cast<std::size_t>(got)))
            << offset;
        EXPECT_LE(input->progress(offset), packed);
    }
    ASSERT_TRUE(input->seek(document.text.size() / 3));
    // progress() gets the same argument both times, so the difference must come from how much
    // packed data the input has taken by each offset.
    const std::uint64_t early = input->progress(0);
    ASSERT_TRUE(input->seek(document.text.size() - 1));
    EXPECT_LT(early, input->progress(0)) << "progress follows the packed bytes taken";
}

enum class Damage { Cut, ChangedByte };

struct DamageCase {
    Packing packing;
    Damage damage;
};

std::string damage_case_name(const ::testing::TestParamInfo<DamageCase>& info) {
    return std::string(packing_name(info.param.packing)) +
           (info.param.damage == Damage::Cut ? "CutInTheMiddle" : "ByteChangedInTheMiddle");
}

// The packed file cut at its middle, or with its middle byte changed.
void damage(const std::string& path, Damage damage) {
    // Changes the file in place, so it has to run before an input is opened on it. The XOR mask is
    // not zero, so the byte is sure to differ.
    std::string bytes = ScratchFolder::read_file(path);
    if (damage == Damage::Cut)
        bytes.resize(bytes.size() / 2);
    else
        bytes[bytes.size() / 2] = static_cast<char>(bytes[bytes.size() / 2] ^ 0x5A);
    ScratchFolder::write_file(path, bytes);
}

class DamagedPackedInputs : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedPackedInputs, FailNamingTheFileAfterTheBytesBeforeTheDamage) {
    const DamageCase& c = GetParam();
    PackedDocument document;
    if (!document.make(c.packing))
        CORVANE_SKIP_UNLESS_CI(std::string("no ") + packing_name(c.packing) + " tool");
    damage(document.path, c.damage);
    auto input = open_packed_input(document.path, c.packing, document.member);
    // Damage must not stop the opening. A zip file's directory lies at its end and is lost when
    // the file is cut, yet its member still has to open.
    ASSERT_TRUE(input->opened()) << input->error();

    long last = 0;
    // read_to_end() adds nothing from a read that fails. Bytes unpacked ahead of the damage must
    // therefore be returned first and the failure reported by a later read, even with a buffer of
    // 1 MiB.
    const std::string bytes = read_to_end(*input, 1 << 20, last);
    EXPECT_EQ(last, -1);
    EXPECT_TRUE(input->damaged());
    EXPECT_TRUE(input->error().starts_with(document.path + " is damaged: ")) << input->error();
    // The bytes before the damage are the document's: at least a quarter of it (bzip2 keeps
    // the blocks before the damaged one, the others nearly all the bytes before it).
    std::size_t same = 0;
    // Counts how many leading bytes agree with the document and stops at the first that differs.
    while (same < bytes.size() && same < document.text.size() && bytes[same] == document.text[same])
        ++same;
    EXPECT_GE(same, document.text.size() / 4);
    // A changed byte may unpack to wrong text before it is noticed, so this stricter check is for
    // cut files.
    if (c.damage == Damage::Cut) {
        EXPECT_EQ(same, bytes.size()) << "a file cut short gives no byte it does not hold";
    }
    // The check of the rest meets the same damage.
    auto again = open_packed_input(document.path, c.packing, document.member);
    // Starting past the first 1000 bytes, check_rest() has to unpack up to the damage by itself.
    ASSERT_TRUE(again->seek(1000));
    EXPECT_FALSE(again->check_rest().ok());
}

INSTANTIATE_TEST_SUITE_P(Packings, PackedInputs, ::testing::ValuesIn(packings), packing_case_name);

// Four packings with two kinds of damage make eight cases.
std::vector<DamageCase> damage_cases() {
    std::vector<DamageCase> cases;
    for (const Packing packing : packings)
        for (const Damage kind : {Damage::Cut, Damage::ChangedByte})
            cases.push_back({packing, kind});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Packings, DamagedPackedInputs, ::testing::ValuesIn(damage_cases()),
                         damage_case_name);

// chosen is an index into members, and nullopt means that no member can be taken for the export.
struct MemberCase {
    const char* name;
    std::vector<std::string> members;
    std::optional<std::size_t> chosen;
};

class StopsMember : public ::testing::TestWithParam<MemberCase> {};

TEST_P(StopsMember, IsTheStopsTableOrTheOneDocument) {
    std::vector<ArchiveMember> members;
    // Every size is 0, so the choice can rest on nothing but the names and their number.
    for (const std::string& name : GetParam().members)
        members.push_back({name, 0});
    EXPECT_EQ(stops_member(members), GetParam().chosen);
}

// A single member is taken whatever its name, which is why NameEndingInStopsCsv needs two. It
// shows that the whole file name must match, not its ending.
INSTANTIATE_TEST_SUITE_P(
    Members, StopsMember,
    ::testing::Values(
        MemberCase{"OnlyMemberWhateverItsName", {"export.dat"}, 0},
        MemberCase{
            "StopsTableAmongTheTables", {"AreaHierarchy.csv", "Stops.csv", "StopAreas.csv"}, 1},
        MemberCase{"StopsTableInAFolderAnyCase", {"readme.txt", "NaPTAN/STOPS.CSV", "a.xml"}, 1},
        MemberCase{"OneDocumentBesidesText", {"readme.txt", "data/NaPTAN.XML"}, 1},
        MemberCase{"TwoDocuments", {"a.xml", "b.xml"}, std::nullopt},
        MemberCase{"NeitherTableNorDocument", {"readme.txt", "notes.txt"}, std::nullopt},
        MemberCase{"NameEndingInStopsCsv", {"OldStops.csv", "AllStops.csv"}, std::nullopt},
        MemberCase{"NoMembers", {}, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ZipMembers, AreTheFilesInTheirOrderWithoutFolders) {
    ScratchFolder folder;
    folder.folder("data");
    folder.write("readme.txt", "About this export\n");
    folder.write("data/Stops.csv", "ATCOCode,CommonName\n");
    // Naming data puts an entry for the folder itself into the zip file. Three names go in and two
    // members must come out.
    if (!zip_files(folder.path(), {"readme.txt", "data", "data/Stops.csv"}, folder.file("x.zip")))
        CORVANE_SKIP_UNLESS_CI("no zip tool");
    const auto members = zip_members(folder.file("x.zip"));
    ASSERT_TRUE(members.ok()) << members.error().message;
    ASSERT_EQ(members.value().size(), 2u);
    EXPECT_EQ(members.value()[0].name, "readme.txt");
    EXPECT_EQ(members.value()[1].name, "data/Stops.csv");
    // The header line has 19 characters and a line feed.
    EXPECT_EQ(members.value()[1].size, 20u);

    // A member by that name, read through the zip file.
    ArchiveInput input(folder.file("x.zip"), Packing::Zip, "data/Stops.csv");
    long last = 0;
    // With 7 bytes a read, the 20 bytes take at least three reads.
    EXPECT_EQ(read_to_end(input, 7, last), "ATCOCode,CommonName\n");
    EXPECT_EQ(input.size(), 20u);
}

} // namespace
