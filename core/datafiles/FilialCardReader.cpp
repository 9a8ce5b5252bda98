#include "core/datafiles/FilialCardReader.h"

namespace Core {

FilialCardReader::FilialCardReader(const VortData::tbl_fil& table)
    : table_(table), title_(table.fields().title, L""), office_(table.fields().office),
      adComment_(table.fields().ad_comment), workTimeComment_(table.fields().wrk_time_comment),
      adCommentWarning_(table.fields().ad_comment_warning), workTime_(table.fields().wrk_time),
      realFilial_(table.fields().real_fil, true)
{
}

bool FilialCardReader::Read(std::uint32_t fil, Card& card)
{
    if (fil == 0 || fil > table_.row_count())
        return false;
    Card read;
    read.title = title_.at(fil);
    read.office = office_.at(fil);
    read.adComment = adComment_.at(fil);
    read.adCommentWarning = adCommentWarning_.at(fil);
    read.workTime = workTime_.at(fil);
    read.workTimeComment = workTimeComment_.at(fil);
    read.isRealFilial = realFilial_.at(fil);
    card = read;
    return true;
}

} // namespace Core
