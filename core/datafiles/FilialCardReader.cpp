#include "core/datafiles/FilialCardReader.h"

namespace Core {

FilialCardReader::FilialCardReader(const VortData::tbl_fil& table, const VortData::tbl_address_elem* addresses)
    : table_(table), title_(table.fields().title, L""), office_(table.fields().office),
      adComment_(table.fields().ad_comment), workTimeComment_(table.fields().wrk_time_comment),
      adCommentWarning_(table.fields().ad_comment_warning), workTime_(table.fields().wrk_time),
      realFilial_(table.fields().real_fil, true),
      mapObject_(addresses != nullptr ? &addresses->map_oid_field() : nullptr),
      x_(addresses != nullptr ? addresses->map_x_field() : nullptr),
      y_(addresses != nullptr ? addresses->map_y_field() : nullptr)
{
}

FilialCardReader::Place FilialCardReader::PlaceOf(std::uint32_t element)
{
    Place place;
    place.mapObject = MapObjectOf(element);
    place.hasPosition = place.mapObject != 0 && x_.available() && y_.available();
    if (place.hasPosition) {
        place.x = x_.at(element);
        place.y = y_.at(element);
    }
    return place;
}

bool FilialCardReader::Read(std::uint32_t fil, Card& card)
{
    if (fil == 0 || fil > table_.row_count())
        return false;
    Card read;
    read.title = title_.at(fil);
    read.office = office_.at(fil);
    read.adComment = adComment_.at(fil);
    // A warning goes only with a comment.
    if (read.adComment != nullptr && *read.adComment != 0)
        read.adCommentWarning = adCommentWarning_.at(fil);
    read.workTime = workTime_.at(fil);
    read.workTimeComment = workTimeComment_.at(fil);
    read.isRealFilial = realFilial_.at(fil);
    card = read;
    return true;
}

} // namespace Core
