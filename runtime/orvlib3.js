// Orvanta menu library, part 3: placeholder until the menu library lands.
