// Resident memory with the large demo city open through the data-file component, as the app
// opens it (integrity check on first open, then the mapped file), after filial cards and
// organization lists by rubric and district: VmRSS and VmHWM from /proc/self/status, with the
// anonymous and the file-backed parts. A child process writes the city first, so that building
// it does not count. Goal: VmHWM below 150 MB. File-backed pages are the mapping's clean pages
// (the kernel maps a few neighbouring pages with each one read), which the system can reclaim.
#include "bench/bench_goal.h"
#include "core/datafiles/DataFile.h"
#include "core/settings/Settings.h"
#include "data/container/database.h"
#include "data/container/vort_data_file.h"
#include "data/tables/directory/tbl_fil.h"
#include "data/tables/directory/tbl_fil_contact.h"
#include "data/tables/directory/tbl_fil_rub.h"
#include "data/tables/directory/tbl_org.h"
#include "data/tables/directory/tbl_org_list.h"
#include "data/tables/directory/tbl_org_rub.h"
#include "data/tables/directory/tbl_rub3.h"
#include "system/registry/ComponentRegistry.h"
#include "tools/demo_city/city_plan.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

const char* const kFields[] = {"VmRSS", "VmHWM", "RssAnon", "RssFile"};

// The memory fields of /proc/self/status in kB; 0 for a field the kernel does not report.
std::map<std::string, long> memory_status()
{
    std::map<std::string, long> fields;
    std::ifstream status("/proc/self/status");
    std::string name;
    long kilobytes = 0;
    while (status >> name) {
        if (name.back() == ':' && (status >> kilobytes))
            fields[name.substr(0, name.size() - 1)] = kilobytes;
        status.clear();
        status.ignore(1 << 16, '\n');
    }
    return fields;
}

void print_memory(const char* when)
{
    std::map<std::string, long> fields = memory_status();
    std::printf("%-52s", when);
    for (const char* field : kFields)
        std::printf("  %s %6.1f MB", field, fields[field] / 1024.0);
    std::printf("\n");
}

// Writes the large demo city to `path` in a child process; false when it failed.
bool write_city(const std::string& path)
{
    const pid_t child = ::fork();
    if (child < 0)
        return false;
    if (child == 0) {
        try {
            datafile_builder::write_file(path, demo_city::generate(
                                                   demo_city::make_plan(1, demo_city::city_size::large)).build());
            std::_Exit(0);
        } catch (...) {
            std::_Exit(1);
        }
    }
    int status = 0;
    return ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// One filial card: the card's fields and addresses, its contacts, its own and its
// organization's rubrics.
std::size_t read_card(VortData::database& db, std::uint32_t fil)
{
    using namespace VortData;
    const auto card = db.get_table<tbl_fil>()->get_cardscan_query();
    const auto contacts = tbl_fil_contact::get_cardscan_query(db);
    const auto fil_rub = db.get_table<tbl_fil_rub>()->get_query();
    const auto org_rub = db.get_table<tbl_org_rub>()->get_query();
    std::size_t read = 0;
    if (!card->select_row(fil))
        return 0;
    read += std::wcslen(card->get_title()) + std::wcslen(card->get_office());
    for (const auto& address : card->get_addresses())
        read += address.building.size();
    for (bool found = contacts->select(fil); found; found = contacts->next())
        read += contacts->get_phone().size();
    for (bool found = fil_rub->select(fil); found; found = fil_rub->next())
        read += fil_rub->get_rub();
    for (bool found = org_rub->select(db.get_table<tbl_fil>()->org_of_fil(fil)); found; found = org_rub->next())
        read += org_rub->get_rub();
    return read;
}

// One organization list by rubric and district; the organizations listed.
unsigned int run_list(VortData::database& db, std::uint32_t rubric, std::uint32_t district)
{
    const auto list = db.get_table<VortData::tbl_org>()->get_list_by_params_query();
    list->set_rubric(rubric);
    list->set_district(district);
    return list->run([](const VortData::tbl_org::orgdata&) { return true; });
}

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir home;
    const QString path = QDir(home.path()).filePath("DemoCity.qzdat");
    if (!home.isValid() || !write_city(path.toStdString())) {
        std::fprintf(stderr, "cannot write the large demo city\n");
        return 1;
    }
    qputenv("HOME", home.path().toLocal8Bit());
    QCoreApplication app(argc, argv);
    print_memory("before opening the city:");
    std::vector<boost::shared_ptr<System::ComponentHolder>> holders;
    holders.push_back(System::MakeComponentHolder(new Core::Settings));
    auto* dataFile = new Core::DataFile;
    holders.push_back(System::MakeComponentHolder(dataFile));
    if (dataFile->OpenDataFile(path) != 1) {
        std::fprintf(stderr, "the large demo city did not open\n");
        return 1;
    }
    print_memory("large demo city open:");
    VortData::database& db = *dataFile->GetDataFile()->database();
    const demo_city::city_plan plan = demo_city::make_plan(1, demo_city::city_size::large);
    std::mt19937 rng(5);
    std::uniform_int_distribution<std::uint32_t> fil(1, plan.filials), rubric(1, plan.rubrics3),
        district(1, plan.districts);
    std::size_t read = read_card(db, fil(rng));
    print_memory("after a filial card:");
    unsigned int listed = run_list(db, rubric(rng), district(rng));
    print_memory("and an organization list:");
    for (int i = 0; i < 256; ++i)
        read += read_card(db, fil(rng));
    for (int i = 0; i < 64; ++i)
        listed += run_list(db, rubric(rng), district(rng));
    print_memory("after 256 more cards and 64 more lists:");
    const long peak = memory_status()["VmHWM"];
    std::printf("(%zu characters and numbers read, %u organizations listed)\n", read, listed);
    bench_goal::require(read > 0 && listed > 0, "the cards or the lists read nothing");
    bench_goal::absolute("resident memory peak with the large demo city", peak / 1024.0, "MB", 150, "VmHWM");
    return 0;
}
