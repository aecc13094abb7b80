/*
 * Checks the engine's INI store, which holds one INI in memory at a time and ties it to a file
 * name. Opening a name first writes the current INI if it was changed, then reads the new file;
 * ini_new starts empty without reading, and ini_flush writes at once and reports success. Since
 * that INI outlives a test, many tests open an empty name to force the pending write before
 * looking at the file. The expected bytes fix the written form: sections and keys in order of
 * creation, with "\r\n" line ends.
 */
#include "engine/ini.h"

#include <gtest/gtest.h>

#include "engine/detail/atomic_file.h"
#include "tests/support/temp_folder.h"

namespace {

using engine::text;
using test_support::read_file;

// Supplies a temporary folder and a quiet way to open an INI, and detaches the engine's INI from
// its file after a test.
class IniTest : public ::testing::Test {
  protected:
    // Leaves no INI open that a later test could write by accident.
    void TearDown() override {
        testing::internal::CaptureStdout();
        engine::ini_open("");
        testing::internal::GetCapturedStdout();
    }
    // ini_open with its diagnostic lines caught; returns them.
    std::string open_quietly(const std::string& name) {
        testing::internal::CaptureStdout();
        engine::ini_open(name);
        return testing::internal::GetCapturedStdout();
    }
    test_support::TempFolder folder{false};
};

TEST_F(IniTest, SavedFileHasExactlyTheFiveLines) {
    const std::string path = folder.file("tovrak.sav");
    // The file does not exist yet, so this gives an empty INI that remembers the name to write to.
    open_quietly(path);
    engine::ini_put("sezione", "IoLo", "4790");
    engine::ini_put("sezione", "IoNo", "4751");
    engine::ini_put("sezione", "IoOo", "4750");
    engine::ini_put("sezione", "IoSi", "-4600");
    // Nothing is asked for under the empty name; the call is made because it writes the changed
    // INI before letting go of it.
    engine::ini_open("");
    EXPECT_EQ(read_file(path),
              "[sezione]\r\nIoLo=4790\r\nIoNo=4751\r\nIoOo=4750\r\nIoSi=-4600\r\n");
}

TEST_F(IniTest, OrderOfSectionsAndKeysIsTheOrderOfCreation) {
    const std::string path = folder.file("order.ini");
    open_quietly(path);
    // Sections follow their first use, so s2 stays ahead of s1 although s1 is touched last. Within
    // s2, b was created before a and is written first, with its later value 4.
    engine::ini_put("s2", "b", "1");
    engine::ini_put("s1", "z", "2");
    engine::ini_put("s2", "a", "3");
    engine::ini_put("s2", "b", "4");  // keeps its place, takes the new value
    engine::ini_put("s1", "z", "5");
    engine::ini_open("");
    EXPECT_EQ(read_file(path), "[s2]\r\nb=4\r\na=3\r\n[s1]\r\nz=5\r\n");
}

TEST_F(IniTest, ReadsBackExactlyWhatItWrote) {
    const std::string path = folder.file("back.ini");
    open_quietly(path);
    // Values that a careless reader would damage: outer spaces must survive, only the first "="
    // separates key from value, an empty value differs from a missing key, and ";" starts a
    // comment only at the start of a line.
    const std::pair<text, text> entries[] = {
        {"IoLo", "4790"}, {"spaced", " a b "}, {"equals", "x=y=z"}, {"empty", ""}, {"semi", ";1"}};
    for (const auto& [key, value] : entries) engine::ini_put("sezione", key, value);
    // The same key in a second section must not overwrite the first one's value.
    engine::ini_put("other", "IoLo", "other value");
    engine::ini_open(path);  // writes, then reads the file again
    for (const auto& [key, value] : entries)
        EXPECT_EQ(engine::ini_get("sezione", key), value) << key;
    EXPECT_EQ(engine::ini_get("other", "IoLo"), "other value");
    // Read without a change, the INI writes nothing at its next open.
    const std::string before = read_file(path);
    std::filesystem::remove(path);
    engine::ini_open("");
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_FALSE(before.empty());
}

TEST_F(IniTest, MissingSectionOrKeyReadsNoData) {
    const std::string path = folder.write("a.ini", "[sezione]\r\nIoLo=1\r\n");
    open_quietly(path);
    EXPECT_EQ(engine::ini_get("sezione", "IoLo"), "1");
    EXPECT_EQ(engine::ini_get("sezione", "IoNo"), "NO_DATA");
    // Section and key names are compared with their letter case, unlike file names, which have a
    // fallback.
    EXPECT_EQ(engine::ini_get("Sezione", "IoLo"), "NO_DATA");
    EXPECT_EQ(engine::ini_get("sezione", "iolo"), "NO_DATA");
    EXPECT_EQ(engine::ini_get("", ""), "NO_DATA");
    engine::ini_open("");
    // Opening the empty name also drops the contents in memory, so a key found above is now
    // missing.
    EXPECT_EQ(engine::ini_get("sezione", "IoLo"), "NO_DATA");
}

TEST_F(IniTest, MissingFileLeavesItEmptyAndSaysSo) {
    const std::string path = folder.file("tovrak.sav");
    // A missing file is reported but is no failure: the INI is empty and usable. The empty name
    // below is not looked up, so it prints nothing.
    EXPECT_EQ(open_quietly(path), "FILE: cannot open " + path + "\n");
    EXPECT_EQ(engine::ini_get("sezione", "IoLo"), "NO_DATA");
    EXPECT_EQ(open_quietly(""), "");
    EXPECT_FALSE(std::filesystem::exists(path));  // nothing changed, nothing written
}

TEST_F(IniTest, WritesOnlyWhenChanged) {
    // A file in another form than ours would come back in ours if it were rewritten.
    const std::string path = folder.write("mine.ini", "[s]\nk=v\n");
    open_quietly(path);
    open_quietly("");
    EXPECT_EQ(read_file(path), "[s]\nk=v\n");

    // The file must be opened again because the previous open of the empty name let go of it.
    open_quietly(path);
    engine::ini_put("s", "k", "v");  // the same value still counts as a change
    open_quietly("");
    EXPECT_EQ(read_file(path), "[s]\r\nk=v\r\n");
}

TEST_F(IniTest, OpeningAnotherFileWritesTheChangedOneFirst) {
    const std::string first = folder.file("first.ini");
    const std::string second = folder.write("second.ini", "[t]\r\nx=1\r\n");
    open_quietly(first);
    engine::ini_put("s", "k", "1");
    // The pending change belongs to the first name, so it has to be written before the name and
    // contents are replaced. Afterwards only the second file's keys can be read.
    open_quietly(second);
    EXPECT_EQ(read_file(first), "[s]\r\nk=1\r\n");
    EXPECT_EQ(engine::ini_get("t", "x"), "1");
    EXPECT_EQ(engine::ini_get("s", "k"), "NO_DATA");
}

TEST_F(IniTest, ReadingIsLenientAboutOtherForms) {
    // Lines that must be skipped (a key before any section, comments, a line without "=", a line
    // without a key) are mixed with forms that must be accepted, such as spaces around a section
    // name, either line end and a section that comes twice.
    const std::string path = folder.write("loose.ini",
                                          "orphan=1\n"
                                          "\n"
                                          "; a comment=with equals\n"
                                          "# another=one\n"
                                          "  [sezione]  \r\n"
                                          "junk line\n"
                                          "=no key\n"
                                          " IoLo = 12\n"
                                          "IoNo=3\r\n"
                                          "[second]\n"
                                          "IoNo=4\n"
                                          "[sezione]\n"
                                          "IoNo=5\n"
                                          "IoOo=6");  // no line end at all
    open_quietly(path);
    // Spaces around the key are dropped, but the value is kept from the byte after "=", so its
    // leading space stays.
    EXPECT_EQ(engine::ini_get("sezione", "IoLo"), " 12");
    // The second [sezione] continues the first, and its IoNo=5 replaces the 3 without moving the
    // key.
    EXPECT_EQ(engine::ini_get("sezione", "IoNo"), "5");
    EXPECT_EQ(engine::ini_get("second", "IoNo"), "4");
    EXPECT_EQ(engine::ini_get("sezione", "IoOo"), "6");
    EXPECT_EQ(engine::ini_get("", "orphan"), "NO_DATA");
    EXPECT_EQ(engine::ini_get("sezione", ""), "NO_DATA");
    EXPECT_EQ(engine::ini_get("sezione", "junk line"), "NO_DATA");
    // Written back, the sections keep the order in which they first came.
    engine::ini_put("second", "IoSi", "7");
    open_quietly("");
    // A rewrite holds sections and entries only, so the comments, the orphan and the junk line are
    // gone from the file.
    EXPECT_EQ(read_file(path),
              "[sezione]\r\nIoLo= 12\r\nIoNo=5\r\nIoOo=6\r\n[second]\r\nIoNo=4\r\nIoSi=7\r\n");
}

TEST_F(IniTest, OnlyTheFirstMegabyteIsRead) {
    std::string bytes = "[s]\r\nfirst=1\r\n";
    const std::string pad = "pad=xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\r\n";
    // Five bytes below 1 MiB, so the limit falls inside the line added last: "cut=t" lies within
    // it and the rest beyond.
    const std::size_t cut_at = 1024 * 1024 - 5;
    while (bytes.size() + pad.size() <= cut_at) bytes += pad;
    // The filler below takes the gap less 2 bytes for its line end. A gap under 2 would wrap
    // around as an unsigned number, and 3 leaves room for at least one ";".
    ASSERT_GE(cut_at - bytes.size(), 3u);
    bytes += std::string(cut_at - bytes.size() - 2, ';') + "\r\n";
    ASSERT_EQ(bytes.size(), cut_at);
    bytes += "cut=through\r\nlate=2\r\n";  // straddles the limit, then lies beyond it
    const std::string path = folder.write("big.ini", bytes);
    open_quietly(path);
    EXPECT_EQ(engine::ini_get("s", "first"), "1");
    EXPECT_EQ(engine::ini_get("s", "pad"), "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx");
    // The part before the limit looks like a complete entry with the value "t". It has to be
    // dropped, or a cut value would pass for a real one.
    EXPECT_EQ(engine::ini_get("s", "cut"), "NO_DATA");
    EXPECT_EQ(engine::ini_get("s", "late"), "NO_DATA");
}

TEST_F(IniTest, NewStartsEmptyEvenWhenTheFileExists) {
    const std::string path = folder.write("tovrak.sav", "[sezione]\r\nIoLo=1\r\nold=9\r\n");
    // The old contents are never read, so the key "old" is missing from the file once the new INI
    // is written.
    engine::ini_new(path);
    EXPECT_EQ(engine::ini_get("sezione", "IoLo"), "NO_DATA");
    engine::ini_put("sezione", "IoLo", "2");
    EXPECT_TRUE(engine::ini_flush());
    EXPECT_EQ(read_file(path), "[sezione]\r\nIoLo=2\r\n");
    // Flushed, the INI is no longer changed: the next open writes nothing.
    std::filesystem::remove(path);
    open_quietly("");
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(IniTest, FlushReportsAFailedWrite) {
    const std::string path = folder.file("no such folder/tovrak.sav");
    engine::ini_new(path);
    EXPECT_TRUE(engine::ini_flush());  // nothing changed: nothing to write
    // The folder in the path does not exist, so the write this change calls for cannot succeed and
    // flush returns false.
    engine::ini_put("sezione", "IoLo", "1");
    EXPECT_FALSE(engine::ini_flush());
    engine::ini_new("");
    EXPECT_TRUE(engine::ini_flush());  // no file name
}

TEST_F(IniTest, AFailedWriteLeavesTheOldFile) {
    const std::string path = folder.write("tovrak.sav", "[sezione]\r\nIoLo=old\r\n");
    engine::FileOps failing = engine::system_file_ops();
    // The replacement rename reports failure, which stops the write at the step where the finished
    // temporary file would take the place of the old one.
    failing.rename = [](const char*, const char*) { return -1; };
    const engine::FileOps* before = engine::use_file_ops(&failing);
    engine::ini_new(path);
    engine::ini_put("sezione", "IoLo", "new");
    const bool written = engine::ini_flush();
    // After the failed flush the change is still pending. Letting go of the INI while rename still
    // fails keeps a late write from replacing the file before it is checked.
    open_quietly("");
    // The engine was given a pointer to a local object, so the former operations must be back
    // before this test returns.
    engine::use_file_ops(before);
    EXPECT_FALSE(written);
    EXPECT_EQ(read_file(path), "[sezione]\r\nIoLo=old\r\n");
    EXPECT_FALSE(std::filesystem::exists(engine::temporary_name_for(path)));
}

}  // namespace
