// The charge windows' header boxes whose texts a save writes into the request's
// sized columns (visit or admission, hospital number, room, doctor, technologist,
// O.R. number), with the captions a refusal names them by (HeaderBoxes.h holds
// what the save reads from them). Every section's request table has the shape
// of radiology.tbrequestmaster, whose sizes they take.
#pragma once

#include <QList>
#include <QString>

namespace db {
class Connection;
}
namespace forms {
class TextBox;
}

namespace chargeentry {

// A header box, the request column its text is saved to, and its caption.
struct HeaderBox
{
    forms::TextBox *box;
    QString column;
    QString caption;
};

// Sets each box's MaxLength to its column's size (at load).
void limitHeaderBoxes(db::Connection &c, const QList<HeaderBox> &boxes);

// Throws db::Error naming the first box whose text its column cannot hold
// ("Room No. takes at most 20 characters; 25 were entered."), before the save
// writes anything.
void refuseOverlongHeader(db::Connection &c, const QList<HeaderBox> &boxes);

} // namespace chargeentry
