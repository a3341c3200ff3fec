// The account check's stock rules beside R3's issues and on-hand moves:
//
// - Film counts: what the stock card issued to a request of films used (its
//   own lines, naming it and its section) equals the request's stored film
//   counts, film code k being count k (a count below 0 holds none). Lines posted before stock
//   lines named their request carry no request number and count once among the requests of
//   their slip, and so do lines naming a request number but no section where several sections
//   hold a request of that number on the slip: where a slip has such lines, what the slip's lines
//   issued equals what all its requests count.
//   Requests whose films were never issued (no line of theirs or their slip's) are not held to it.
// - Stock above zero: where a section checks stock, no item its stock lines
//   moved is on hand below zero at the location.
// - Named requests: an issue or return that this program posted for a slip of
//   the department's requests names the request it was made for.
// - Charged once: a supply charged by its issue on the stock card is not also
//   a standing line of its slip's bill.
#pragma once

#include "support/AccountCheck.h"

#include <QList>

namespace db {
class Connection;
}

namespace accountcheck {

QList<Finding> stockRules(db::Connection &c);

} // namespace accountcheck
