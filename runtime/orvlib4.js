// Orvanta menu library, part 4: placeholder until the menu library lands.
