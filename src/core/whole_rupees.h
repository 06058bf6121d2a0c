#pragma once

#include <QString>

// "₹" and the amount rounded to a whole number (an exact half to the even neighbour), its digits
// grouped in threes with commas: 12345.4 is "₹12,345", -1234567.5 is "₹-1,234,568".
QString whole_rupees(double amount);
