// Orvanta menu library, part 2: placeholder until the menu library lands.
