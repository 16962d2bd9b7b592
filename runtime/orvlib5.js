// Orvanta menu library, part 5: placeholder until the menu library lands.
