#pragma once

// Counts the game's calls of glutPostRedisplay, which still reach GLUT.
int redrawRequests();
void resetRedrawRequests();
