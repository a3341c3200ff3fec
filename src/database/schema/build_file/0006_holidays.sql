-- The hospital's holidays. A fixed holiday (isFixed '1') falls on the same
-- month and day every year, whatever year its date was entered with; a moving
-- one only on its own date. Status '1' marks a holiday in use.
CREATE TABLE IF NOT EXISTS build_file.tbcoHolidays (
    HolidayID   {{IDENTITY}},
    HolidayName VARCHAR(100),
    HolidayDate DATE,
    isFixed     VARCHAR(5),
    Status      VARCHAR(5)
);
