// Orvanta menu library, part 1: placeholder until the menu library lands.
