// Orvanta menu library, part 7: placeholder until the menu library lands.
