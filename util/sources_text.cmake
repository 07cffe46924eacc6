# formatting, encryption, layout chooser
