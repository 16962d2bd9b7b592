var orvLibNo=2;
//@include orvcore.js
