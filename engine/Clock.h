#pragma once
// Clock value for reseeding: day serial number (days since 30 Dec 1899) plus seconds since midnight.

class Clock {
public:
    virtual ~Clock() = default;
    virtual double now() = 0;
};
