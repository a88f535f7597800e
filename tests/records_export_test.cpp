// The records written out and read back from a file anything may have written: the export's
// temporary file, standard output and pipes as the output, a data folder that is not there,
// names cleaned as if typed, a formula behind a space, more children than the picker holds.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "core/texts.hpp"
#include "engine/ui.hpp"
#include "platform/records_export.hpp"
#include "platform/sqlite/sqlite_record_store.hpp"
#include "services/child_records.hpp"
#include "services/records_text.hpp"
#include "services/services.hpp"
#include "support/fake_record_store.hpp"
#include "support/sim_process.hpp"
#include "ui_fixture.hpp"

namespace {

using namespace corvane::Sumvale::Utils;
namespace fs = std::filesystem;

// Runs the CSV and HTML exports against real temporary folders and checks the text that comes out,
// what is left beside it, and how odd rows are read back. A record holding 2 + 3 is written first,
// and its text in the CSV shows that the data got through. Rows another program might have written
// are added with plain SQL once the store is closed. The last test hands a store to the shared
// services, which have to be reset before it goes.
std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A records file with one answer, and `sql` run on it afterwards as another program would.
void MakeRecords(const std::string& dir, const std::string& sql = "") {
    {
        // The block ends the store's life, so its file is closed before the raw connection below
        // opens it.
        SqliteRecordStore store(dir, nullptr);
        AnswerRecord answer;
        answer.firstNum = 2;
        answer.secondNum = 3;
        answer.result = 5;
        answer.tapped = 5;
        answer.right = true;
        store.addAnswer(answer);
    }
    if (sql.empty()) return;
    sqlite3* db = nullptr;
    sqlite3_open((fs::path(dir) / SqliteRecordStore::kFileName).c_str(), &db);
    // EXPECT rather than ASSERT, so that a failed statement still reaches the close.
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

TEST(RecordsExport, ALinkPlantedBesideTheFileIsNeverFollowed) {
    simtest::TempDir data;
    MakeRecords(data.path());
    const std::string precious = data.path() + "/precious.txt", out = data.path() + "/out.csv";
    std::ofstream(precious) << "keep me\n";
    // The link takes the temporary name out.csv.part; an export that opened it for writing would
    // overwrite precious.txt.
    fs::create_symlink(precious, out + ".part");
    std::string message;
    ASSERT_TRUE(ExportRecordsCsv(data.path(), out, message)) << message;
    EXPECT_EQ(Read(precious), "keep me\n");
    EXPECT_NE(Read(out).find("2 + 3"), std::string::npos);
    EXPECT_TRUE(fs::is_symlink(out + ".part")) << "the planted link is left as it was";
}

TEST(RecordsExport, APipeNamedAsTheFileIsWrittenAsItIs) {
    simtest::TempDir data;
    MakeRecords(data.path());
    const std::string fifo = data.path() + "/pipe";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::string read;
    // A FIFO needs both ends: opening one for writing waits for a reader, so the reading has to
    // happen in another thread, and it ends when the export closes its end.
    std::thread reader([&] { read = Read(fifo); });
    std::string message;
    // An ASSERT here would return past the join, and destroying a thread that is still joinable
    // ends the process.
    EXPECT_TRUE(ExportRecordsCsv(data.path(), fifo, message)) << message;
    reader.join();
    EXPECT_NE(read.find("2 + 3"), std::string::npos) << read;
    // Moving a finished temporary file over the name would have turned the pipe into a regular
    // file.
    EXPECT_EQ(fs::status(fifo).type(), fs::file_type::fifo);
}

TEST(RecordsExport, ADataFolderThatIsNotThereIsAnErrorAndIsNotMade) {
    simtest::TempDir data;
    const std::string missing = data.path() + "/typo";
    std::string message;
    EXPECT_FALSE(ExportRecordsCsv(missing, data.path() + "/out.csv", message));
    EXPECT_NE(message.find("no data folder"), std::string::npos) << message;
    EXPECT_FALSE(ExportReportHtml(missing, "", 0, message));
    EXPECT_FALSE(fs::exists(missing));
    EXPECT_FALSE(fs::exists(data.path() + "/out.csv"));
}

// Written outside a game, the page speaks the language the child who played last chose (or the
// run's), and leaves the language in use as it found it.
TEST(RecordsExport, TheReportSpeaksTheChildsLanguage) {
    struct Case {
        const char* saved;  // the prefs line, or ""
        Language run;
        const char* lang;
        // Empty means that the title need only differ from the English one.
        std::string title;
    };
    // With Language::System the saved choice decides, so LANGUAGE=3 gives fr; a language passed
    // for the run wins over it, so De gives de.
    const Case cases[] = {{"", Language::System, "en", "Sumvale: how the children are doing"},
                          {"LANGUAGE=3", Language::System, "fr", ""},
                          {"LANGUAGE=3", Language::De, "de", ""}};
    for (const Case& c : cases) {
        simtest::TempDir data;
        MakeRecords(data.path());
        if (*c.saved) std::ofstream(data.path() + "/prefs.txt") << c.saved << "\n";
        const std::string html = data.path() + "/report.html";
        std::string message;
        ASSERT_TRUE(ExportReportHtml(data.path(), html, 0, message, c.run)) << message;
        EXPECT_EQ(Texts::InUse(), Language::En);
        const std::string page = Read(html);
        EXPECT_NE(page.find(std::string("<html lang=\"") + c.lang + "\""), std::string::npos) << c.lang;
        // Switches language just long enough to look up the expected title. English is back before
        // the next case, whose check that the export restored it relies on that.
        Texts::Use(Texts::FromCode(c.lang));
        const std::string title = Tr("Sumvale: how the children are doing");
        Texts::Use(Language::En);
        EXPECT_NE(page.find("<title>" + title), std::string::npos) << c.lang << ": " << title;
        if (!c.title.empty()) EXPECT_EQ(title, c.title);
        else EXPECT_NE(title, "Sumvale: how the children are doing") << c.lang << " is translated";
    }
}

#ifdef SUMVALE_DESKTOP_PATH
TEST(RecordsExport, DashWritesTheCsvToStandardOutputAndTheWordOnItToStandardError) {
    simtest::TempDir data;
    MakeRecords(data.path());
    const std::string err = data.path() + "/err.txt";
    // popen captures standard output while standard error goes to a file, so the two can be
    // checked apart. With DISPLAY removed, the export has to manage without an X display.
    FILE* pipe = popen(
        ("env -u DISPLAY '" SUMVALE_DESKTOP_PATH "' --data-dir '" + data.path() + "' --export-csv - 2>'" + err + "'")
            .c_str(),
        "r");
    std::string out;
    char buffer[4096];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
    EXPECT_EQ(pclose(pipe), 0) << Read(err);
    EXPECT_EQ(out.rfind("time,", 0), 0u) << out;
    EXPECT_NE(out.find("2 + 3"), std::string::npos) << out;
    EXPECT_NE(Read(err).find("standard output"), std::string::npos) << Read(err);
    EXPECT_FALSE(fs::exists("-"));
}
#endif

TEST(RecordsExport, NamesReadBackAreCleanedAsTypedOnesAreAndTheCsvKeepsFormulasOut) {
    simtest::TempDir data;
    // NUL, ESC and a right-to-left override, as another program could have written them.
    MakeRecords(data.path(),
                "INSERT OR REPLACE INTO children (id, name, picture, colour) VALUES "
                "(1, 'A' || char(0) || 'n' || char(27) || '[31ma', 0, 0),"
                "(2, char(8238) || 'moc.evil', 99, -4), (3, ' =1+1', 1, 1)");
    SqliteRecordStore store(data.path(), nullptr);
    // Three rows, not four: the row with id 1 replaces the child the file already had.
    ASSERT_EQ(store.children().size(), 3u);
    EXPECT_EQ(store.children()[0].name, "An[31ma");
    EXPECT_EQ(store.children()[1].name, "moc.evil");
    EXPECT_EQ(store.children()[1].picture, 0) << "a picture the game does not have";
    EXPECT_EQ(store.children()[1].colour, 0);
    // The literals are split because a hex escape swallows every hex digit after it, and a, b, c
    // and d are hex digits.
    EXPECT_EQ(ChildRecords::CleanName("\xE2\x80\xAE"
                                      "abc\xE2\x81\xA6"
                                      "d"),
              "abcd");
    // The apostrophe goes before the spaces, since a spreadsheet may skip them and still read a
    // formula.
    EXPECT_EQ(CsvField(" =1+1", true), "' =1+1");
    EXPECT_EQ(CsvField("  -2", true), "'  -2");
    EXPECT_EQ(CsvField("Ana Lee", true), "Ana Lee");
    const std::string csv = RecordsCsv(store.answers(0), store.children());
    EXPECT_EQ(csv.find('\x1b'), std::string::npos);
}

TEST(RecordsExport, SevenChildrenInTheFileThePickerShowsSixAndSaysThereIsOneMore) {
    simtest::TempDir data;
    std::string rows;
    // Ids start at 2 because the file already has a child of its own; six more make seven.
    for (int id = 2; id <= 7; ++id)
        rows += std::string(rows.empty() ? "" : ",") + "(" + std::to_string(id) + ", 'Kid" + std::to_string(id) +
                "', 0, 0)";
    MakeRecords(data.path(), "INSERT INTO children (id, name, picture, colour) VALUES " + rows);
    SqliteRecordStore store(data.path(), nullptr);
    ASSERT_EQ(store.children().size(), 7u);
    // The services are given the address of this local store. The screens go at the end of the
    // inner block and Reset follows, so the pointer is dropped before the store is destroyed.
    Services::Current().records = &store;
    {
        ui_testing::UiScene screens;
        screens.ui->popupProfiles->ShowManaging(false);
        int shown = 0;
        for (const auto& slot : screens.ui->popupProfiles->slots) shown += slot.button->activeSelf();
        EXPECT_EQ(shown, 6);
        EXPECT_EQ(screens.ui->popupProfiles->moreText->text.rfind("1 more child", 0), 0u)
            << screens.ui->popupProfiles->moreText->text;
        EXPECT_EQ(ChildRecords::Add(), 0) << "no child is added past six";
    }
    Services::Reset();
}

}  // namespace
