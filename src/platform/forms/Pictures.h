// The pictures of the windows' picture buttons: the desktop icon theme's icon
// for what the button opens when the theme has one, else a picture of our own,
// drawn here. No picture file is shipped or read.
#pragma once

#include <QIcon>

namespace forms {

enum class Picture {
    Reports,          // a written report
    Census,           // patients counted: people
    Statistics,       // a bar chart
    Money,            // a banknote
    Supplies,         // a carton of supplies
    Scanner,          // a scanner's ring with its table (PET-CT, radiation oncology)
    Films,            // a strip of film
    Exams,            // a price list of exams
    Interpretation,   // a result being written
    DoctorTagging,    // a doctor with a name tag
    Rights,           // a key
    RequestStatus,    // a request with a clock
    ManualPosting,    // a ledger and a pencil
    Discharge,        // a bed and the way out
    FilmAdjustment,   // a film with plus and minus
    FilmInventory,    // films stacked in a box
    AssessmentStatus, // a bill with a clock
    Cancellation,     // a request struck out
};

// The picture, from the icon theme when it has one of the picture's names, else
// drawn; the drawn picture carries a greyed, faded form for a disabled button.
QIcon pictureIcon(Picture picture);

// The picture as drawn here, whatever the theme holds, at the size asked.
QPixmap drawnPicture(Picture picture, int size);

} // namespace forms
