#pragma once
// The splash window shown while the program starts; it closes itself after five seconds
// or at the first click.

class QSplashScreen;

QSplashScreen* ShowSplash();
