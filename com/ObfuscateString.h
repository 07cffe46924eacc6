// ObfuscateString: scrambles a text in place by XOR with a fixed key
// stream; applied twice it gives the text back. It only hides the remembered
// password's cipher text from a casual look at the registry: the cipher's
// key is what protects it. No key byte equals a character of a cipher text
// ("P" and lower-case hex digits), so a scrambled cipher text holds no zero
// byte before its end. Any thread.
#pragma once

void ObfuscateString(char* text);
